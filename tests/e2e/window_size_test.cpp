// The real game asked for hostile window sizes: a tiny or lopsided window runs; one wider
// than the driver's largest texture, or than any window can be, ends with one of the
// game's messages and exit code 1. Never a crash.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "render/FrameBuffer.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/Picture.h"
#include "tests/support/RunChecks.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;

enum class Outcome { Runs, EndsWithMessage };

// Stands for the largest texture side of the driver plus one, known only at run time.
constexpr int kBeyondLargestTexture = -1;

struct WindowSizeCase {
  const char* name;
  int width;
  int height;
  Outcome outcome;
};

constexpr int kLargestInt = std::numeric_limits<int>::max();

const WindowSizeCase kCases[] = {
    {"OnePixel", 1, 1, Outcome::Runs},
    {"OneByFourThousand", 1, 4096, Outcome::Runs},
    {"WiderThanTheLargestTexture", kBeyondLargestTexture, 600, Outcome::EndsWithMessage},
    {"LargestInt", kLargestInt, kLargestInt, Outcome::EndsWithMessage},
};

void PrintTo(const WindowSizeCase& size, std::ostream* out) { *out << size.name; }

// Either refusal is the game's: the window is not opened, or its off-screen targets
// cannot be as large as it is.
const char* const kRefusals[] = {
    kWindowRefusal,
    kFrameBufferIncomplete,
};

int largestTextureSide() {
  ensureGlContext();
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side;
}

int resolvedSide(int side) {
  return side == kBeyondLargestTexture ? largestTextureSide() + 1 : side;
}

bool showsARefusal(const GameProcess& game) {
  const std::string output = game.standardOutput() + game.standardError();
  for (const char* refusal : kRefusals) {
    if (output.find(refusal) != std::string::npos) return true;
  }
  return false;
}

const DisplayConnection heldDisplay;

class WindowSize : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(WindowSize, RunsOrEndsWithTheGamesMessage) {
  const int width = resolvedSide(GetParam().width);
  const int height = resolvedSide(GetParam().height);
  GameProcess game({std::to_string(width), std::to_string(height)});
  if (GetParam().outcome == Outcome::Runs) {
    ASSERT_TRUE(opensWindowOfSize(game, width, height));
    expectFrameLoopUntilClosed(game);
  } else {
    expectCleanEnd(game.waitForExit(60s), 1);
    EXPECT_TRUE(showsARefusal(game)) << game.standardOutput() << game.standardError();
  }
  expectNoSanitizerReport(game);
}

INSTANTIATE_TEST_SUITE_P(HostileSizes, WindowSize, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WindowSizeCase>& info) {
                           return std::string(info.param.name);
                         });

// The pixels of `picture` in the rectangle from (left, top), `width` by `height`.
Picture cut(const Picture& picture, int left, int top, int width, int height) {
  Picture part{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    const auto row = picture.rgb.begin() + (static_cast<long>(y) * picture.width + left) * 3;
    part.rgb.insert(part.rgb.end(), row, row + static_cast<long>(width) * 3);
  }
  return part;
}

// The picture keeps its start-up size when the window grows, at the window's lower-left
// corner; the rest of the window shows black, not whatever the driver left there.
TEST(WindowResized, LargerWindowShowsThePictureUnchangedAndBlackAroundIt) {
  constexpr int kWidth = 400, kHeight = 300, kLargerWidth = 600, kLargerHeight = 500;
  GameProcess game({std::to_string(kWidth), std::to_string(kHeight)});
  const std::string windowId = game.waitForWindow();
  ASSERT_FALSE(windowId.empty()) << game.standardError();
  ASSERT_TRUE(game.waitForFirstFrame());
  const Picture before = game.waitForStillPicture();
  ASSERT_EQ(before.width, kWidth);

  runCommand("xdotool windowsize --sync " + windowId + " " + std::to_string(kLargerWidth) + " " +
             std::to_string(kLargerHeight));
  int width = 0, height = 0;
  ASSERT_TRUE(game.windowSize(width, height));
  ASSERT_EQ(width, kLargerWidth);
  ASSERT_EQ(height, kLargerHeight);
  const Picture after = game.waitForStillPicture();
  ASSERT_EQ(after.width, kLargerWidth);
  ASSERT_EQ(after.height, kLargerHeight);
  game.screenshot(screenshotDirectory() + "/window-made-larger.png");

  // Mirla may wander a little meanwhile; a picture moved or scaled differs everywhere.
  const Picture picture = cut(after, 0, kLargerHeight - kHeight, kWidth, kHeight);
  EXPECT_LT(meanDifference(before, picture, {0, 0, 1, 1}), 2.0);
  const auto lit = [](const Rgb& color) { return color.brightness() > 0.0; };
  const double right = static_cast<double>(kWidth) / kLargerWidth;
  const double top = static_cast<double>(kLargerHeight - kHeight) / kLargerHeight;
  EXPECT_EQ(fractionOf(after, {right, 0, 1, 1}, lit), 0.0) << "right of the picture";
  EXPECT_EQ(fractionOf(after, {0, 0, right, top}, lit), 0.0) << "above the picture";
  expectCleanEnd(game.quitWithEscape(), 0);
  expectNoSanitizerReport(game);
}

}  // namespace
}  // namespace hofwelt::test
