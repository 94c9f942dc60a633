// When the sounds of a frame start, decided over plain values: the farmer's steps paced
// by the way he has walked, Mirla's moos at random while she wanders, and her happy moo
// once when a touch begins. Pauses count the world's time, what the physics advanced in
// a frame, not the wall clock's: a frame that stalls (a window dragged, a machine that
// hitches) advances the world by one step at most, and must not end a touch or hurry a
// moo that the world has not lived through.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <random>

#include "audio/SoundEvents.h"

namespace hofwelt {

// A stride in world units. The farmer walks some 12 units a second at 60 frames a
// second, which makes three steps a second; a slower frame rate walks, and steps, slower.
inline constexpr float kStrideLength = 4.0f;

struct StepPace {
  std::optional<glm::vec3> lastPosition;  // nothing before the first frame
  float walkedSinceStep = kStrideLength;  // a full stride: the next movement is a step
};

// True when the farmer, moved from his last position to `position`, has walked a stride
// on the ground since his last step. Only the way along the ground counts: falling or
// being lifted takes no step. Standing still makes the first movement afterwards a step.
bool stepTaken(StepPace& pace, const glm::vec3& position);

// The seconds of world time between two moos, drawn evenly from this range; the first
// comes sooner, so that a player soon hears where she is.
inline constexpr float kShortestMooPause = 4.0f;
inline constexpr float kLongestMooPause = 9.0f;
inline constexpr float kLongestFirstMooPause = 3.0f;
inline constexpr unsigned kMooSeed = 20251217;

struct MooPace {
  std::mt19937 random{kMooSeed};
  std::optional<float> secondsToNext;  // nothing until she first wanders
};

// True in the frame a moo falls due, after a frame that advanced the world by
// `worldSeconds`. The pauses run only while she wanders.
bool cowMoos(MooPace& pace, float worldSeconds, bool wandering);

// Contacts flicker while the farmer pushes Mirla along: a touch ends only when the two
// have been apart for this long in world time, so that one push is one touch.
inline constexpr float kApartSeconds = 0.5f;

struct TouchPace {
  bool touching = false;
  float apartFor = 0.0f;  // seconds of world time since the last contact
};

// True in the frame a new touch begins; the frame advanced the world by `worldSeconds`.
bool touchBegins(TouchPace& pace, bool touchingNow, float worldSeconds);

// Everything the frame's sounds are decided by, from one frame to the next.
struct SoundCues {
  StepPace steps;
  MooPace moos;
  TouchPace touch;
};

// The plain facts of one frame that the cues are taken from.
struct CueFacts {
  float worldSeconds = 0.0f;  // what the world advanced in the frame: a physics step or none
  glm::vec3 eye{0.0f};
  bool spraying = false;
  bool cowWanders = false;
  bool touching = false;
};

SoundEvents cueSounds(SoundCues& cues, const CueFacts& facts);

}  // namespace hofwelt
