#include "app/Scene.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

#include "app/Globals.h"
#include "audio/SoundLoader.h"
#include "audio/SoundStage.h"
#include "base/GameFiles.h"
#include "render/FrameBuffer.h"
#include "render/FrameRenderer.h"
#include "render/ImageLoader.h"
#include "render/LensFlare.h"
#include "render/ModelFile.h"
#include "render/ScreenText.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"
#include "render/Skybox.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/Light.h"
#include "world/MeadowFence.h"
#include "world/PhysicsWorld.h"
#include "world/SoundCues.h"
#include "world/StartPlaces.h"
#include "world/Terrain.h"
#include "world/WaterJet.h"

namespace hofwelt {
namespace {

// The sun stands high up ahead of the farmer's first view.
const glm::vec3 kSunPosition(30.0f, 28.0f, -50.0f);

// The sun's light: white at full strength, fading slowly with distance, and a little of
// it everywhere so that shadows are never black.
constexpr float kSunIntensity = 1.0f;  // each of red, green and blue
constexpr float kSunAttenuation = 0.001f;
constexpr float kAmbientCoefficient = 0.05f;

glm::mat4 translation(const glm::vec3& position) {
  return glm::translate(glm::mat4(1.0f), position);
}

template <typename T>
void release(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

std::unique_ptr<FileReadAhead> readSceneFilesAhead() {
  auto readAhead = std::make_unique<FileReadAhead>();
  for (const char* model : files::kModels) readModelAhead(*readAhead, model);
  for (const files::Image& image : files::kImages)
    readImageAhead(*readAhead, image.path, image.mipmaps);
  for (const char* sound : files::kSounds) audio::readSoundAhead(*readAhead, sound);
  return readAhead;
}

void assembleScene() {
  const RenderSettings starting = startingRenderSettings();
  renderSettings.wireframe = starting.wireframe;
  renderSettings.bilinearSampling = starting.bilinearSampling;
  renderSettings.mipmapMode = starting.mipmapMode;
  renderSettings.transparency = starting.transparency;

  glfwSetWindowTitle(window, "Hofwelt");

  skybox = new Skybox();
  maskShader = new Shader(files::kMaskShader.vertex, files::kMaskShader.fragment);
  simpleShader = new Shader(files::kSimpleShader.vertex, files::kSimpleShader.fragment);
  debugShader = new Shader(files::kDebugShader.vertex, files::kDebugShader.fragment);
  physicsWorld = new PhysicsWorld();
  cow = new scene::Cow(translation(kCowStart));
  terrain = new scene::Terrain();
  meadowFence = new scene::MeadowFence(*physicsWorld, terrain->rows, terrain->columns);
  waterJet = new WaterJet(cow, terrain, physicsWorld);

  sun = new scene::Light(translation(kSunPosition), kSunIntensity, kSunIntensity, kSunIntensity,
                         kSunAttenuation, kAmbientCoefficient);

  cowFound = false;
  farmer = new scene::Farmer(kFarmerStart, cow->body);

  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  cameraMatrices = new CameraMatrices();

  sceneFrameBuffer = new FrameBuffer();
  lightSourceFrameBuffer = new FrameBuffer();
  lensFlareShader = new Shader(files::kLensFlareShader.vertex, files::kLensFlareShader.fragment);
  lensFlare =
      new LensFlare(sceneFrameBuffer->colorTexture, sceneFrameBuffer->depthTexture,
                    lightSourceFrameBuffer->colorTexture, lightSourceFrameBuffer->depthTexture);
  screenText = new ScreenText();
  shadowMap = new ShadowMap();
  soundCues = new SoundCues();
}

void assembleSoundStage() { soundStage = new audio::SoundStage(); }

// Assembly in reverse, except that the shaders, the cow, the physics world, the terrain
// and the sun go in the order the game has always released them.
void teardownScene() {
  release(soundStage);
  release(soundCues);
  release(shadowMap);
  release(screenText);
  release(lensFlare);
  release(lightSourceFrameBuffer);
  release(sceneFrameBuffer);
  release(cameraMatrices);
  release(farmer);  // its body leaves the world while the world still stands
  release(waterJet);
  release(meadowFence);

  release(maskShader);
  release(debugShader);
  release(lensFlareShader);
  release(cow);
  release(physicsWorld);
  release(terrain);
  release(sun);

  release(simpleShader);
  release(skybox);
}

}  // namespace hofwelt
