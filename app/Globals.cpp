/*
 * Gives the shared state its values before start-up: null pointers, the default window size and
 * switches that assembleScene later sets.
 */
#include "app/Globals.h"

namespace hofwelt {

GLFWwindow* window = nullptr;
// readWindowSize replaces both before the window opens; noteWindowSize leaves them alone on a
// resize.
int windowWidth = defaultWindowWidth;
int windowHeight = defaultWindowHeight;

RenderSettings renderSettings;
bool cowFound = false;

PhysicsWorld* physicsWorld = nullptr;
btRigidBody* groundBody = nullptr;
scene::Farmer* farmer = nullptr;
scene::Cow* cow = nullptr;
scene::Terrain* terrain = nullptr;
scene::MeadowFence* meadowFence = nullptr;
scene::Light* sun = nullptr;
Skybox* skybox = nullptr;
ShadowMap* shadowMap = nullptr;
LensFlare* lensFlare = nullptr;
ScreenText* screenText = nullptr;
FrameBuffer* sceneFrameBuffer = nullptr;
FrameBuffer* lightSourceFrameBuffer = nullptr;
CameraMatrices* cameraMatrices = nullptr;
Shader* maskShader = nullptr;
Shader* simpleShader = nullptr;
Shader* debugShader = nullptr;
Shader* lensFlareShader = nullptr;
WaterJet* waterJet = nullptr;
// Still null in a browser's first frame, so playFrame tests it before playing.
audio::SoundStage* soundStage = nullptr;
SoundCues* soundCues = nullptr;

}  // namespace hofwelt
