/*
 * Checks the debug keys, the frame-rate line, the frame pacer and the key latch on plain values,
 * with no window and no real clock. The key tests pass a RenderSettings through applyDebugKey and
 * compare both the returned text and the changed fields. FramePacer is fed made-up times in
 * seconds, and its call order matters because later answers depend on the deadline left by the
 * call before. KeyPressLatch likewise holds its presses until it is cleared.
 */
#include "app/DebugKeys.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/FramePacer.h"
#include "app/KeyPressLatch.h"

namespace hofwelt {
namespace {

// The game's own switches at its first frame.
RenderSettings startSettings() { return startingRenderSettings(); }

// Fresh settings per case make the first text reveal the start value: F9 reports disable first
// because transparency starts on. Only keys that return a text fit this table, since std::string
// cannot be built from a null pointer.
TEST(DebugKeys, EachToggleReportsItsNewValue) {
  struct Case {
    int key;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {GLFW_KEY_F2, "enable frameRate", "disable frameRate"},
      {GLFW_KEY_F3, "enable wireframe mode", "disable wireframe mode"},
      {GLFW_KEY_F4, "texture sampling nearest neighbour", "texture sampling bilinear"},
      {GLFW_KEY_F8, "enable frustumCulling", "disable frustumCulling"},
      {GLFW_KEY_F9, "disable transparency", "enable transparency"},
  };
  for (const Case& c : cases) {
    RenderSettings settings = startSettings();
    const RenderSettings before = settings;
    EXPECT_EQ(std::string(applyDebugKey(settings, c.key)), c.first) << c.key;
    EXPECT_EQ(std::string(applyDebugKey(settings, c.key)), c.second) << c.key;
    EXPECT_EQ(settings.wireframe, before.wireframe);
    EXPECT_EQ(settings.transparency, before.transparency);
  }
}

TEST(DebugKeys, TogglesOnlyItsOwnSetting) {
  RenderSettings settings = startSettings();
  applyDebugKey(settings, GLFW_KEY_F3);
  EXPECT_TRUE(settings.wireframe);
  EXPECT_FALSE(settings.printFrameRate);
  EXPECT_TRUE(settings.bilinearSampling);
  EXPECT_EQ(settings.mipmapMode, 1);
  EXPECT_FALSE(settings.frustumCulling);
  EXPECT_TRUE(settings.transparency);
}

// The mode runs 1, -1, 0 and back to 1, so three presses close the cycle.
TEST(DebugKeys, F5CyclesOffNearestBilinear) {
  RenderSettings settings = startSettings();
  EXPECT_STREQ(applyDebugKey(settings, GLFW_KEY_F5), "mipmap off");
  EXPECT_EQ(settings.mipmapMode, -1);
  EXPECT_STREQ(applyDebugKey(settings, GLFW_KEY_F5), "mipmap nearest neighbour");
  EXPECT_EQ(settings.mipmapMode, 0);
  EXPECT_STREQ(applyDebugKey(settings, GLFW_KEY_F5), "mipmap bilinear");
  EXPECT_EQ(settings.mipmapMode, 1);
}

TEST(DebugKeys, UnusedKeysChangeNothing) {
  for (int key : {GLFW_KEY_F6, GLFW_KEY_F7, 65 /* A */}) {
    RenderSettings settings = startSettings();
    EXPECT_EQ(applyDebugKey(settings, key), nullptr);
    EXPECT_TRUE(settings.bilinearSampling);
    EXPECT_EQ(settings.mipmapMode, 1);
    EXPECT_FALSE(settings.wireframe);
  }
}

// The count is of the frames in the last second.
TEST(FrameTiming, LineGivesTheMeanFrameTimeInMillisecondsToSixDigits) {
  // The value is 1000 / frames with six significant digits, not six decimals: 1000 / 7 gives
  // 142.857.
  const std::pair<int, const char*> cases[] = {{25, "frameRate: 40"},
                                               {60, "frameRate: 16.6667"},
                                               {1, "frameRate: 1000"},
                                               {7, "frameRate: 142.857"},
                                               {3000, "frameRate: 0.333333"}};
  for (const auto& [frames, line] : cases) EXPECT_EQ(frameRateLine(frames), line) << frames;
}

TEST(FramePacer, SleepsUntilEachSixtiethOfASecond) {
  FramePacer pacer(60.0);
  const double period = 1.0 / 60.0;
  // With no deadline yet there is nothing to wait for; this call sets the next one to 10 + 1/60.
  EXPECT_DOUBLE_EQ(pacer.secondsToWait(10.0), 0.0);
  // A frame that took 5 ms waits for the rest of its period.
  EXPECT_NEAR(pacer.secondsToWait(10.005), period - 0.005, 1e-9);
  // The next frame starts on its deadline, however long the sleep really took.
  EXPECT_NEAR(pacer.secondsToWait(2 * period + 10.0 - 0.004), 0.004, 1e-9);
}

TEST(FramePacer, SlowFramesDoNotSleepAndDoNotBuildABacklog) {
  FramePacer pacer(60.0);
  pacer.secondsToWait(0.0);
  // The deadline at 1/60 has passed, so the next becomes 0.5 + 1/60. Stepping on from the old one
  // would give 2/60, and the call at 0.505 would return 0.
  EXPECT_DOUBLE_EQ(pacer.secondsToWait(0.5), 0.0);
  // After a long stall the deadlines restart from now instead of racing to catch up.
  EXPECT_NEAR(pacer.secondsToWait(0.505), 1.0 / 60.0 - 0.005, 1e-9);
}

TEST(KeyPressLatch, RemembersATapUntilTheNextFrame) {
  KeyPressLatch latch;
  latch.press(GLFW_KEY_F3);
  latch.press(256);  // Escape
  EXPECT_TRUE(latch.pressed(GLFW_KEY_F3));
  EXPECT_TRUE(latch.pressed(256));
  EXPECT_FALSE(latch.pressed(GLFW_KEY_F4));
  latch.clear();
  EXPECT_FALSE(latch.pressed(GLFW_KEY_F3));
  EXPECT_FALSE(latch.pressed(256));
}

TEST(KeyPressLatch, IgnoresCodesOutsideTheKeyboard) {
  KeyPressLatch latch;
  for (int code : {-1, 512, 100000}) {
    latch.press(code);
    EXPECT_FALSE(latch.pressed(code));
  }
  // A code clamped or wrapped into range could land on key 0, as 512 modulo 512 does.
  EXPECT_FALSE(latch.pressed(0));
}

}  // namespace
}  // namespace hofwelt
