#include "tests/support/GameFixture.h"

#include <chrono>
#include <utility>

#include "tests/support/RunChecks.h"

namespace hofwelt::test {

GameFixture::GameFixture(std::vector<std::string> environment)
    : game({}, gameStartDirectory(), std::move(environment)) {}

void GameFixture::SetUp() {
  // The game turns the view by the cursor's offset from the window centre in its first
  // frame: start with the pointer there.
  runCommand("xdotool mousemove 400 400");
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  ASSERT_TRUE(game.waitForFirstFrame()) << game.standardError();
  firstFrameShown();
  // The farmer settles on the ground in the first frames.
  ASSERT_FALSE(game.waitForStillPicture().empty()) << "the first view never comes to rest";
}

void GameFixture::TearDown() {
  if (!ended) quit();
}

void GameFixture::quit() {
  ended = true;
  expectCleanEnd(game.quitWithEscape(), 0);
}

Picture GameFixture::capture(const std::string& name) {
  const std::string path = screenshotDirectory() + "/" + name + ".png";
  EXPECT_TRUE(game.screenshot(path)) << path;
  return loadPicture(path);
}

Picture GameFixture::waitUntilShown(const std::string& name,
                                    const std::function<bool(const Picture&)>& shown,
                                    std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (game.running()) {
    Picture picture = capture(name);
    if (shown(picture)) return picture;
    const auto left =
        std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !game.waitForFrames(1, left)) break;
  }
  return {};
}

}  // namespace hofwelt::test
