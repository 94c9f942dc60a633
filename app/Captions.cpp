/*
 * Sums the frame times into one clock and keeps, for each fading line, the moment until which it
 * stays whole. advance moves these moments; blocks only turns them into opacities.
 */
#include "app/Captions.h"

#include <algorithm>

#include "base/WindowPlatform.h"

namespace hofwelt {
namespace {

constexpr float kWordsSize = 20.0f;
constexpr float kWinSize = 32.0f;

// Whole until `until`, then fading out.
float opacityAt(float now, float until) {
  // With `until` at 6, a `now` of 6.25 gives 0.75 and 7 gives 0; earlier times exceed 1 and are
  // clamped.
  return std::clamp(1.0f - (now - until) / kFadeSeconds, 0.0f, 1.0f);
}

}  // namespace

std::string keysText(const char* startAndStop) {
  return std::string("Mouse: look around\nW A S D: walk\nSpace: spray water\nF1: these lines\n") +
         startAndStop;
}

void Captions::advance(const CaptionFacts& facts) {
  now += facts.seconds;
  // A first step at 2 s starts the fade there; one at 9 s leaves 6, so faded lines stay gone.
  if (facts.walked && !walkedBefore) introUntil = std::min(introUntil, now);
  walkedBefore = walkedBefore || facts.walked;
  // F1 can prolong the intro but not shorten it.
  if (facts.helpHeld) introUntil = std::max(introUntil, now);
  if (facts.touching) winUntil = now + kWinLingerSeconds;
  if (!facts.switchLine.empty()) {
    switchLine = facts.switchLine;
    switchUntil = now + kSwitchSeconds;
  }
  if (!facts.frameRateLine.empty()) frameRateLine = facts.frameRateLine;
  // Switched on again, F2 shows nothing until its next line.
  if (!facts.frameRateOn) frameRateLine.clear();
}

std::vector<TextBlock> Captions::blocks() const {
  const float intro = opacityAt(now, introUntil);
  return {
      {kGoalLine, TextPlace::TopCentre, kWordsSize, intro},
      {keysText(startAndStopKeys()), TextPlace::BottomLeft, kWordsSize, intro},
      {kWinLine, TextPlace::UpperMiddle, kWinSize, opacityAt(now, winUntil)},
      {switchLine, TextPlace::BottomCentre, kWordsSize, opacityAt(now, switchUntil)},
      {frameRateLine, TextPlace::TopRight, kWordsSize, frameRateLine.empty() ? 0.0f : 1.0f},
  };
}

}  // namespace hofwelt
