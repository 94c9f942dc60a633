#include "bench/FrameDriver.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bench/BenchFailure.h"
#include "render/FrameRenderer.h"
#include "render/Particles.h"
#include "render/Shader.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/PhysicsWorld.h"
#include "world/WaterJet.h"

namespace hofwelt::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The frame loop's win test, without its console line.
void runWinTest() {
  physicsWorld->dynamicsWorld->contactPairTest(farmer->ghostObject, farmer->cowBody,
                                               contactCallback);
  cowFound = false;
}

// The farmer's update with the script in place of mouse and keys: the real motion and
// camera code runs (no key is held in the benchmark's window, so it walks nowhere), then
// the scripted walk and spray take the place of the keys.
void updateFarmer(const SyntheticInput& input, float deltaTime) {
  scene::Farmer& player = *farmer;
  // The game walks along the orientation written a frame earlier; so does the script.
  const btMatrix3x3& basis = player.ghostObject->getWorldTransform().getBasis();
  const glm::vec3 walk =
      scene::walkVector(input.walk, toGlm(basis.getRow(2)), toGlm(basis.getRow(0)));
  player.yaw = input.yaw;
  player.pitch = input.pitch;
  player.direction = scene::viewDirection({player.yaw, player.pitch});
  player.updateMotion(deltaTime);
  player.controller->setWalkDirection(toBullet(walk));
  if (input.spraying) {
    player.waterJet->shoot(player.position, player.direction);
    player.spraying = 1;
  }
  scene::Particles& particles = *player.particles;
  particles.deltaTime = deltaTime;
  particles.direction = player.direction;
  particles.eyePosition = player.position;
  particles.view = player.viewMatrix;
  particles.projection = player.projectionMatrix;
}

// The frame update of the game, with the farmer's part scripted.
void updateFrameWith(const SyntheticInput& input, float deltaTime) {
  updateFarmer(input, deltaTime);
  applyCamera(scene::currentProjectionMatrix(), scene::currentViewMatrix());
  physicsWorld->advanceSimulation(deltaTime);
  cow->update(deltaTime);
  glUseProgram(lensFlareShader->program);
}

// Judged as the game's frame loop judges it, which lets GL_INVALID_ENUM pass.
void requireNoGlError() {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR && error != GL_INVALID_ENUM) {
    benchFailure("OpenGL error " + std::to_string(error) + " during a benchmark frame");
  }
}

// The window's back buffer, top row first as image files expect.
void saveWindowPicture(const std::string& path) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(windowWidth) * windowHeight * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << windowWidth << " " << windowHeight << "\n255\n";
  const std::size_t rowBytes = static_cast<std::size_t>(windowWidth) * 3;
  for (int row = windowHeight - 1; row >= 0; --row) {
    file.write(reinterpret_cast<const char*>(pixels.data() + row * rowBytes),
               static_cast<std::streamsize>(rowBytes));
  }
  if (!file) benchFailure("Cannot write " + path);
}

FrameSplit timeFrame(void (*update)(const SyntheticInput&, float), void (*render)(),
                     const SyntheticInput& input, float deltaTime, const std::string& picturePath) {
  const Clock::time_point start = Clock::now();
  if (update) update(input, deltaTime);
  const Clock::time_point updated = Clock::now();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (render) render();
  const Clock::time_point submitted = Clock::now();
  glFinish();
  const Clock::time_point finished = Clock::now();
  if (!picturePath.empty()) saveWindowPicture(picturePath);
  const Clock::time_point presenting = Clock::now();
  glfwSwapBuffers(window);
  glfwPollEvents();
  const Clock::time_point presented = Clock::now();
  requireNoGlError();
  return {secondsBetween(start, updated), secondsBetween(updated, submitted),
          secondsBetween(submitted, finished), secondsBetween(presenting, presented)};
}

void updateWithWinTest(const SyntheticInput& input, float deltaTime) {
  runWinTest();
  updateFrameWith(input, deltaTime);
}

}  // namespace

FrameSplit runSyntheticFrame(const SyntheticInput& input, float deltaTime,
                             const std::string& picturePath) {
  return timeFrame(updateWithWinTest, renderFrame, input, deltaTime, picturePath);
}

FrameSplit runFloorFrame() { return timeFrame(nullptr, nullptr, SyntheticInput{}, 0.0f, ""); }

}  // namespace hofwelt::bench
