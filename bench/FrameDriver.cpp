#include "bench/FrameDriver.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/MainLoop.h"
#include "bench/BenchFailure.h"
#include "render/FrameRenderer.h"
#include "render/GlState.h"
#include "world/Farmer.h"

namespace hofwelt::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The script names where the farmer looks; the farmer turns by a look offset, so the
// script becomes the offset that turns it there.
scene::FarmerInput farmerInputFor(const SyntheticInput& input) {
  const glm::vec2 turn(input.yaw - farmer->yaw, input.pitch - farmer->pitch);
  return {input.walk, turn / farmer->mouseSensitivity, input.spraying};
}

// The window's back buffer, top row first as image files expect.
void saveWindowPicture(const std::string& path) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(windowWidth) * windowHeight * 3);
  glState.bindReadFramebuffer(0);  // the composition may leave the scene image bound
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

// Times the parts of a frame as they end; the finished picture is saved between the
// driver's finish and the swap, outside the timed parts.
class TimedStages : public FrameStages {
 public:
  explicit TimedStages(const std::string& picturePath)
      : picturePath(picturePath), start(Clock::now()) {}

  void updated() override { updatedAt = Clock::now(); }
  void submitted() override {
    submittedAt = Clock::now();
    glFinish();
    finishedAt = Clock::now();
    if (!picturePath.empty()) saveWindowPicture(picturePath);
    presentingAt = Clock::now();
  }
  void presented() override { presentedAt = Clock::now(); }

  FrameSplit split() const {
    return {secondsBetween(start, updatedAt), secondsBetween(updatedAt, submittedAt),
            secondsBetween(submittedAt, finishedAt), secondsBetween(presentingAt, presentedAt)};
  }

 private:
  std::string picturePath;
  Clock::time_point start;
  Clock::time_point updatedAt;
  Clock::time_point submittedAt;
  Clock::time_point finishedAt;
  Clock::time_point presentingAt;
  Clock::time_point presentedAt;
};

// What no frame can do without: every pixel of the window written once.
void clearWindow() {
  glState.bindFramebuffer(0);
  glState.setScissor(std::nullopt);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

FrameSplit runSyntheticFrame(const SyntheticInput& input, float deltaTime,
                             const std::string& picturePath) {
  TimedStages stages(picturePath);
  farmer->inputSource = [frameInput = farmerInputFor(input)] { return frameInput; };
  // A broken frame's figures would mean nothing: it ends the run as it ends the game.
  playFrame(deltaTime, stages);
  return stages.split();
}

FrameSplit runFloorFrame() {
  const Clock::time_point start = Clock::now();
  clearWindow();
  const Clock::time_point submitted = Clock::now();
  glFinish();
  const Clock::time_point finished = Clock::now();
  glfwSwapBuffers(window);
  glfwPollEvents();
  const Clock::time_point presented = Clock::now();
  checkGlError();
  return {0.0, secondsBetween(start, submitted), secondsBetween(submitted, finished),
          secondsBetween(finished, presented)};
}

}  // namespace hofwelt::bench
