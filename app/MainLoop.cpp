#include "app/MainLoop.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <glm/glm.hpp>

#include <iostream>

#include "app/DebugKeys.h"
#include "app/FramePacer.h"
#include "app/Globals.h"
#include "app/KeyPressLatch.h"
#include "audio/SoundFrame.h"
#include "audio/SoundStage.h"
#include "base/Fatal.h"
#include "base/Platform.h"
#include "base/WindowPlatform.h"
#include "render/FrameRenderer.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/PhysicsWorld.h"
#include "world/SoundCues.h"

namespace hofwelt {
namespace {

KeyPressLatch keyPresses;
// The window's size now, which may differ from the picture's start-up size.
glm::ivec2 windowFramebufferSize{0};

void noteWindowSize(GLFWwindow*, int width, int height) { windowFramebufferSize = {width, height}; }

void latchKeyPress(GLFWwindow*, int key, int, int action, int) {
  if (action == GLFW_PRESS) keyPresses.press(key);
}

// A key acts in every frame it is held down, and once when it was only tapped.
bool keyDown(int key) {
  return glfwGetKey(window, key) != GLFW_RELEASE || keyPresses.pressed(key);
}

void handleKeys() {
  if (keyDown(GLFW_KEY_ESCAPE)) glfwSetWindowShouldClose(window, GLFW_TRUE);
  for (int key : debugKeys) {
    if (!keyDown(key)) continue;
    if (const char* line = applyDebugKey(renderSettings, key)) std::cout << line << std::endl;
  }
  keyPresses.clear();
}

// The loop's own part of a frame: it waits after the win test until the frame is due.
class PacedStages : public FrameStages {
 public:
  void winTested() override { sleepForSeconds(pacer.secondsToWait(gameClockSeconds())); }

 private:
  FramePacer pacer;
};

}  // namespace

bool runWinTest() {
  physicsWorld->dynamicsWorld->contactPairTest(farmer->ghostObject, farmer->cowBody,
                                               contactCallback);
  if (!cowFound) return false;
  cowFound = false;
  std::cout << "Mirla wurde gefunden!!! - Spiel gewonnen." << std::endl;
  return true;
}

void playFrame(float deltaTime, FrameStages& stages) {
  const bool touching = runWinTest();
  stages.winTested();
  const FrameView frame = updateFrame(deltaTime);
  const SoundFrame sound{frame.eye, frame.view, frame.cowPosition,
                         cueSounds(*soundCues, {frame.worldSeconds, frame.eye, frame.spawnWater,
                                                cow->wanderStarted, touching})};
  stages.updated();
  renderFrame(frame);
  clearWindowOutsidePicture(windowFramebufferSize);
  if (soundStage) soundStage->play(sound);
  stages.submitted();
  glfwSwapBuffers(window);
  glfwPollEvents();
  stages.presented();
  checkGlError();
}

void checkGlError() {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR && error != GL_INVALID_ENUM) {
    fatalError(stderr, "ERROR: OpenGL Error\n");
  }
}

namespace {

// The loop's own state lives beside it rather than on its stack: a browser runs the frames
// after runMainLoop has returned to it.
struct LoopClock {
  double lastSecond = 0.0;
  double lastFrameTime = 0.0;
  int frameCount = 0;
};

bool playLoopFrame(LoopClock& clock, FrameStages& stages) {
  handleKeys();

  const double now = gameClockSeconds();
  clock.frameCount += 1;
  const float deltaTime = static_cast<float>(now - clock.lastFrameTime);
  clock.lastFrameTime = now;

  if (gameClockSeconds() - clock.lastSecond >= 1.0) {
    if (renderSettings.printFrameRate) {
      std::cout << frameRateLine(clock.frameCount) << std::endl;
    }
    clock.frameCount = 0;
    clock.lastSecond += 1.0;
  }

  // The window is not cleared: the composition writes every pixel of the picture, and a
  // full-window clear would cost a software renderer a fill; only what a larger window
  // shows outside the picture is cleared.
  playFrame(deltaTime, stages);
  return !glfwWindowShouldClose(window);
}

}  // namespace

void runMainLoop() {
  static LoopClock clock;
  static PacedStages stages;
  clock.lastSecond = clock.lastFrameTime = gameClockSeconds();
  if (glfwWindowShouldClose(window)) return;
  glfwSetKeyCallback(window, latchKeyPress);
  glfwGetFramebufferSize(window, &windowFramebufferSize.x, &windowFramebufferSize.y);
  glfwSetFramebufferSizeCallback(window, noteWindowSize);
  runFrameLoop([] { return playLoopFrame(clock, stages); });
}

}  // namespace hofwelt
