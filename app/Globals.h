// The program-wide state shared by the application shell, the renderer and the world.
// Scene assembly creates every object once and stores it here; teardown releases it.
#pragma once

#include "app/RenderSettings.h"

struct GLFWwindow;
class btRigidBody;
class ContactCallback;

namespace hofwelt {

struct SoundCues;
class Shader;
class ShadowMap;
class Skybox;
class LensFlare;
class ScreenText;
class FrameBuffer;
class PhysicsWorld;
class WaterJet;
struct CameraMatrices;

namespace audio {
class SoundStage;
}  // namespace audio

namespace scene {
class Farmer;
class Cow;
class Terrain;
class MeadowFence;
class Light;
}  // namespace scene

// The window's size in pixels when the command line names none.
constexpr int defaultWindowWidth = 800;
constexpr int defaultWindowHeight = 800;

extern GLFWwindow* window;
extern int windowWidth;
extern int windowHeight;

extern RenderSettings renderSettings;
extern bool cowFound;

extern PhysicsWorld* physicsWorld;
extern btRigidBody* groundBody;
extern scene::Farmer* farmer;
extern scene::Cow* cow;
extern scene::Terrain* terrain;
extern scene::MeadowFence* meadowFence;
extern scene::Light* sun;
extern Skybox* skybox;
extern ShadowMap* shadowMap;
extern LensFlare* lensFlare;
extern ScreenText* screenText;
extern FrameBuffer* sceneFrameBuffer;
extern FrameBuffer* lightSourceFrameBuffer;
extern CameraMatrices* cameraMatrices;
extern Shader* maskShader;
extern Shader* simpleShader;
extern Shader* debugShader;
extern Shader* lensFlareShader;
extern WaterJet* waterJet;
extern audio::SoundStage* soundStage;
extern SoundCues* soundCues;

}  // namespace hofwelt

// Lives at global scope with Bullet's callbacks, and is defined beside its class in
// world/PhysicsWorld.cpp, so that the globals need nothing of the world; the farmer points
// it at cowFound.
extern ContactCallback contactCallback;
