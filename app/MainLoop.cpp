#include "app/MainLoop.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <glm/glm.hpp>

#include <iostream>
#include <optional>

#include "app/Captions.h"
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
#include "render/ScreenText.h"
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
bool keyDown(int key) { return glfwGetKey(window, key) != GLFW_RELEASE || keyPresses.pressed(key); }

// Fills in what the keys tell the words: F1 held and the last switch printed.
void handleKeys(CaptionFacts& facts) {
  if (keyDown(GLFW_KEY_ESCAPE)) glfwSetWindowShouldClose(window, GLFW_TRUE);
  facts.helpHeld = keyDown(GLFW_KEY_F1);
  for (int key : debugKeys) {
    if (!keyDown(key)) continue;
    if (const char* line = applyDebugKey(renderSettings, key)) {
      std::cout << line << std::endl;
      facts.switchLine = line;
    }
  }
  keyPresses.clear();
}

// Farther than this along the ground from his start, the farmer has taken a step.
constexpr float kStepDistance = 0.1f;

// The loop's own part of a frame: it waits after the win test until the frame is due,
// and draws the words over the composed picture.
class PacedStages : public FrameStages {
 public:
  void winTested() override { sleepForSeconds(pacer.secondsToWait(gameClockSeconds())); }

  void composed(const FrameView& frame, bool touching) override {
    if (!start) start = frame.eye;
    const glm::vec2 along(frame.eye.x - start->x, frame.eye.z - start->z);
    facts.walked = glm::length(along) > kStepDistance;
    facts.touching = touching;
    captions.advance(facts);
    facts = {};
    const FontMetrics* font = screenText ? screenText->font() : nullptr;
    if (!font) return;
    const glm::ivec2 picture(windowWidth, windowHeight);
    screenText->draw(layOutText(*font, captions.blocks(), picture).quads, picture);
  }

  // What the loop saw before the frame: the time, the keys, the frame time printed.
  CaptionFacts facts;

 private:
  FramePacer pacer;
  Captions captions;
  std::optional<glm::vec3> start;  // the farmer's eye in the first frame
};

}  // namespace

bool runWinTest() {
  physicsWorld->dynamicsWorld->contactPairTest(farmer->ghostObject, farmer->cowBody,
                                               contactCallback);
  if (!cowFound) return false;
  cowFound = false;
  std::cout << kWinLine << std::endl;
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
  stages.composed(frame, touching);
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
// after it has unwound runMainLoop's stack.
struct LoopClock {
  double lastSecond = 0.0;
  double lastFrameTime = 0.0;
  int frameCount = 0;
};

bool playLoopFrame(LoopClock& clock, PacedStages& stages) {
  handleKeys(stages.facts);

  const double now = gameClockSeconds();
  clock.frameCount += 1;
  const float deltaTime = static_cast<float>(now - clock.lastFrameTime);
  clock.lastFrameTime = now;
  stages.facts.seconds = deltaTime;
  stages.facts.frameRateOn = renderSettings.printFrameRate;

  if (gameClockSeconds() - clock.lastSecond >= 1.0) {
    if (renderSettings.printFrameRate) {
      stages.facts.frameRateLine = frameRateLine(clock.frameCount);
      std::cout << stages.facts.frameRateLine << std::endl;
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
