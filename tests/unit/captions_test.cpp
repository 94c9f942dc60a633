// What the words say and how long, frame by frame, without a window: timelines of facts
// at 60 frames a second, and the blocks' opacities and lines along them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Captions.h"

namespace hofwelt {
namespace {

// Feeds scripted facts to the captions and checks the text, place and opacity of their blocks. In
// most tests a small function turns the time of a frame into its facts, and playUntil advances
// captions and clock together. The times are therefore moments on one timeline, not durations, and
// must rise from call to call. The frame-rate test has no clock and advances by hand.
constexpr float kFrame = 1.0f / 60.0f;

// Plays frames up to `seconds` of play, each given the facts `at` returns for its time.
void playUntil(
    Captions& captions, float& clock, float seconds,
    const std::function<CaptionFacts(float)>& at = [](float) { return CaptionFacts{}; }) {
  // The small allowance takes up the rounding of many added sixtieths, so a frame due exactly at
  // `seconds` is still played: from 0 to 1 that makes 60 frames.
  while (clock + kFrame <= seconds + 1e-4f) {
    clock += kFrame;
    CaptionFacts facts = at(clock);
    // Set after the call, so the facts from `at` cannot change the length of a frame.
    facts.seconds = kFrame;
    captions.advance(facts);
  }
}

float opacityOf(const Captions& captions, CaptionBlock block) {
  return captions.blocks().at(block).opacity;
}

TEST(CaptionsTest, GoalAndKeysShowFromTheStartAndFadeAfterSomeSecondsOfPlay) {
  Captions captions;
  float clock = 0.0f;
  captions.advance({});
  EXPECT_EQ(captions.blocks()[kGoalBlock].text, kGoalLine);
  EXPECT_NE(captions.blocks()[kKeysBlock].text.find("W A S D: walk"), std::string::npos);
  for (const CaptionBlock block : {kGoalBlock, kKeysBlock})
    EXPECT_EQ(opacityOf(captions, block), 1.0f);
  for (const CaptionBlock block : {kWinBlock, kSwitchBlock, kFrameRateBlock}) {
    EXPECT_EQ(opacityOf(captions, block), 0.0f) << block;
  }
  playUntil(captions, clock, kIntroSeconds - 0.1f);
  EXPECT_EQ(opacityOf(captions, kGoalBlock), 1.0f);
  // Play stops at the last frame not past the time asked for, up to a sixtieth early, so the
  // middle of the fade is checked with a tolerance.
  playUntil(captions, clock, kIntroSeconds + kFadeSeconds / 2.0f);
  EXPECT_NEAR(opacityOf(captions, kKeysBlock), 0.5f, 0.05f);
  playUntil(captions, clock, kIntroSeconds + kFadeSeconds + 0.05f);
  EXPECT_EQ(opacityOf(captions, kGoalBlock), 0.0f);
}

TEST(CaptionsTest, TheFirstStepFadesThemAndF1BringsThemBackWhileHeld) {
  Captions captions;
  float clock = 0.0f;
  const auto walkedFrom = [](float start) {
    // `start` is captured by value because the returned function outlives the call that made it.
    return [start](float now) {
      CaptionFacts facts;
      facts.walked = now >= start;
      return facts;
    };
  };
  playUntil(captions, clock, 2.1f, walkedFrom(1.0f));
  EXPECT_EQ(opacityOf(captions, kGoalBlock), 0.0f) << "a second after the first step";
  // Standing still again after the walk fades nothing back.
  playUntil(captions, clock, 3.0f);
  EXPECT_EQ(opacityOf(captions, kKeysBlock), 0.0f);
  // Walking is reported along with the key, so the check shows that held help wins over the fade a
  // step causes.
  const auto helpHeld = [](float) {
    CaptionFacts facts;
    facts.helpHeld = true;
    facts.walked = true;
    return facts;
  };
  playUntil(captions, clock, 20.0f, helpHeld);
  EXPECT_EQ(opacityOf(captions, kKeysBlock), 1.0f) << "while F1 is held, walking or not";
  // These times are written out: half opacity half a second after the release fits a fade of about
  // one second, so they must change with kFadeSeconds.
  playUntil(captions, clock, 20.5f);
  EXPECT_NEAR(opacityOf(captions, kKeysBlock), 0.5f, 0.05f);
  playUntil(captions, clock, 21.1f);
  EXPECT_EQ(opacityOf(captions, kGoalBlock), 0.0f);
}

TEST(CaptionsTest, MirlasLineWhileTouchingAndAFewSecondsAfter) {
  Captions captions;
  float clock = 0.0f;
  const auto touchingUntil = [](float end) {
    return [end](float now) {
      CaptionFacts facts;
      facts.touching = now >= 10.0f && now <= end;
      return facts;
    };
  };
  // The clock stops short of the touch at 10, and the next call passes the same facts to carry the
  // timeline through it.
  playUntil(captions, clock, 9.9f, touchingUntil(12.0f));
  EXPECT_EQ(opacityOf(captions, kWinBlock), 0.0f);
  playUntil(captions, clock, 12.0f, touchingUntil(12.0f));
  EXPECT_EQ(captions.blocks()[kWinBlock].text, kWinLine);
  EXPECT_EQ(opacityOf(captions, kWinBlock), 1.0f);
  EXPECT_EQ(captions.blocks()[kWinBlock].place, TextPlace::UpperMiddle);
  // From here the default facts apply, and the linger is counted from the end of the touch. The
  // check falls 0.05 seconds, or three frames, before it runs out.
  playUntil(captions, clock, 12.0f + kWinLingerSeconds - 0.05f);
  EXPECT_EQ(opacityOf(captions, kWinBlock), 1.0f);
  playUntil(captions, clock, 12.0f + kWinLingerSeconds + kFadeSeconds + 0.05f);
  EXPECT_EQ(opacityOf(captions, kWinBlock), 0.0f);
}

TEST(CaptionsTest, EachSwitchShowsItsLineForAMoment) {
  Captions captions;
  float clock = 0.0f;
  const auto switched = [](float when, const char* line) {
    return [when, line](float now) {
      CaptionFacts facts;
      // The window is one frame wide, so the line is given once, as a key press would. Callers
      // start it half a frame early to keep rounding away from its edges: for 1.0 it runs from
      // 0.9917 to 1.0083, which takes in the frame at 1.0 but not those at 0.9833 and 1.0167.
      if (now >= when && now < when + kFrame) facts.switchLine = line;
      return facts;
    };
  };
  playUntil(captions, clock, 1.0f, switched(1.0f - kFrame / 2, "enable wireframe mode"));
  EXPECT_EQ(captions.blocks()[kSwitchBlock].text, "enable wireframe mode");
  EXPECT_EQ(opacityOf(captions, kSwitchBlock), 1.0f);
  playUntil(captions, clock, 2.0f, switched(2.0f - kFrame / 2, "mipmap off"));
  EXPECT_EQ(captions.blocks()[kSwitchBlock].text, "mipmap off") << "the last switch replaces";
  // Counted from the second switch at 2.0, whose line has taken the place of the first.
  playUntil(captions, clock, 2.0f + kSwitchSeconds + kFadeSeconds + 0.05f);
  EXPECT_EQ(opacityOf(captions, kSwitchBlock), 0.0f);
  EXPECT_EQ(captions.blocks()[kSwitchBlock].place, TextPlace::BottomCentre);
}

TEST(CaptionsTest, FrameTimeShowsTheLastPrintedLineWhileF2IsOn) {
  Captions captions;
  // One object serves the whole test, so what a step leaves alone carries over to the next
  // advance.
  CaptionFacts facts;
  facts.frameRateOn = true;
  captions.advance(facts);
  EXPECT_EQ(opacityOf(captions, kFrameRateBlock), 0.0f) << "nothing before the first line";
  facts.frameRateLine = "frameRate: 16.6667";
  captions.advance(facts);
  // Later frames bring no new line, and the block must keep showing the last one.
  facts.frameRateLine.clear();
  captions.advance(facts);
  EXPECT_EQ(captions.blocks()[kFrameRateBlock].text, "frameRate: 16.6667");
  EXPECT_EQ(opacityOf(captions, kFrameRateBlock), 1.0f);
  EXPECT_EQ(captions.blocks()[kFrameRateBlock].place, TextPlace::TopRight);
  // Unlike the other blocks, this one must be gone after a single advance, without a fade.
  facts.frameRateOn = false;
  captions.advance(facts);
  EXPECT_EQ(opacityOf(captions, kFrameRateBlock), 0.0f);
  facts.frameRateOn = true;
  captions.advance(facts);
  EXPECT_EQ(opacityOf(captions, kFrameRateBlock), 0.0f) << "switched on again: until the next line";
}

}  // namespace
}  // namespace hofwelt
