// How Mirla's voice is shaped for the listener's ears, from his pose and her place: where
// the source stands and how large it is, so that both ears hear her and the level
// difference grows with her angle to the side, and how much of her highs the direct
// path keeps, so that she sounds duller behind him and farther away.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt::audio {

// How the library turns a voice's direction into the two ears' levels.
enum class Panning {
  // OpenAL Soft's stereo panning for speakers, which the voice's place and size are
  // shaped for.
  StereoSpeakers,
  // The library places her as she stands: its HRTF on headphones, or a library that
  // knows no source sizes.
  AsSheStands,
};

struct VoicePlacement {
  glm::vec3 position{0.0f};  // in the world, where the source is put
  float radius = 0.0f;       // the source's size, as OpenAL's AL_SOURCE_RADIUS takes it
  float highs = 1.0f;        // the direct path's gain at 5 kHz, as AL_LOWPASS_GAINHF takes it
};

// The share of her highs kept fully behind the listener, and at the least in all.
inline constexpr float kHighsBehind = 0.02f;
inline constexpr float kFewestHighs = 0.001f;
// What the air takes of her highs per world unit, in decibels at 5 kHz.
inline constexpr float kAirAbsorptionDb = 0.8f;

// Her highs kept for a voice at `angle` radians from straight ahead, `distance` units
// away: all of them ahead and to the side, less the farther behind; and less with
// distance, as air absorbs them.
float highsKept(float angle, float distance);

// The highs to set in this frame, from those of the frame before towards `target`. The
// library changes a filter at once, and a large change clicks; so the highs move by no
// more than kHighsStepDb a frame.
inline constexpr float kHighsStepDb = 0.5f;
float highsStep(float before, float target);

// Her voice for the listener at `eye` with the camera's `view`, she at `voice`.
VoicePlacement placeVoice(const glm::vec3& eye, const glm::mat4& view, const glm::vec3& voice,
                          Panning panning);

}  // namespace hofwelt::audio
