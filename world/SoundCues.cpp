// The pacing of steps, moos and touches over plain values.
#include "world/SoundCues.h"

namespace hofwelt {
namespace {

float groundDistance(const glm::vec3& from, const glm::vec3& to) {
  return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
}

// Below this many units a frame the farmer stands: the controller settles by less.
constexpr float kStandingDistance = 0.001f;

}  // namespace

// On the first call there is no last position, so the distance is zero and the farmer counts as
// standing.
bool stepTaken(StepPace& pace, const glm::vec3& position) {
  const float walked = pace.lastPosition ? groundDistance(*pace.lastPosition, position) : 0.0f;
  pace.lastPosition = position;
  if (walked < kStandingDistance) {
    pace.walkedSinceStep = kStrideLength;
    return false;
  }
  pace.walkedSinceStep += walked;
  if (pace.walkedSinceStep < kStrideLength) return false;
  // The surplus over a stride is dropped, so one long move of 10 units gives one step, not two.
  pace.walkedSinceStep = 0.0f;
  return true;
}

bool cowMoos(MooPace& pace, float worldSeconds, bool wandering) {
  // Returning before the countdown keeps the rest of a pause for when she wanders again.
  if (!wandering) return false;
  if (!pace.secondsToNext) {
    pace.secondsToNext =
        std::uniform_real_distribution<float>(0.0f, kLongestFirstMooPause)(pace.random);
  }
  *pace.secondsToNext -= worldSeconds;
  if (*pace.secondsToNext > 0.0f) return false;
  // Drawn afresh, without carrying over the time by which the last moo was late.
  pace.secondsToNext =
      std::uniform_real_distribution<float>(kShortestMooPause, kLongestMooPause)(pace.random);
  return true;
}

bool touchBegins(TouchPace& pace, bool touchingNow, float worldSeconds) {
  const bool begins = touchingNow && !pace.touching;
  if (touchingNow) {
    pace.touching = true;
    // Restarting the count at each contact keeps short gaps from adding up: two gaps of 0.3 s do
    // not end a touch.
    pace.apartFor = 0.0f;
    return begins;
  }
  pace.apartFor += worldSeconds;
  if (pace.apartFor >= kApartSeconds) pace.touching = false;
  return false;
}

// Call once per frame: each call moves all three paces on, so a second one would count the same
// world time twice.
SoundEvents cueSounds(SoundCues& cues, const CueFacts& facts) {
  SoundEvents events;
  events.spraying = facts.spraying;
  events.stepTaken = stepTaken(cues.steps, facts.eye);
  events.cowMoos = cowMoos(cues.moos, facts.worldSeconds, facts.cowWanders);
  events.cowTouched = touchBegins(cues.touch, facts.touching, facts.worldSeconds);
  return events;
}

}  // namespace hofwelt
