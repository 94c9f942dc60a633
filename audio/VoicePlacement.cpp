// Mirla's voice shaped for the listener's ears: her place and size for the panning, her
// highs for the direct path's filter.
#include "audio/VoicePlacement.h"

#include <algorithm>
#include <cmath>

namespace hofwelt::audio {
namespace {

// The source's radius for each unit of her distance: through the library's stereo
// panning her voice then reaches the far ear some 15 dB below the near one when she
// stands at his side, as a head lets a low voice round it, instead of not at all.
constexpr float kSpread = 0.9f;

// OpenAL Soft's stereo panning widens the front half-circle by half, so that a voice 60
// degrees off already sounds fully from the side, and leaves the back half as it is.
// Ahead of the listener her direction is narrowed by as much, so that the panning puts
// her at her own angle, and her level difference keeps growing up to his side.
glm::vec3 narrowedAhead(const glm::vec3& relative) {
  if (relative.z >= 0.0f) return relative;
  const float across = std::hypot(relative.x, relative.z);
  const float azimuth = std::atan2(relative.x, -relative.z) * (2.0f / 3.0f);
  return {across * std::sin(azimuth), relative.y, -across * std::cos(azimuth)};
}

}  // namespace

float highsKept(float angle, float distance) {
  const float behind = std::max(0.0f, -std::cos(angle));
  const float keptBehind = std::pow(kHighsBehind, behind);
  const float keptByTheAir = std::pow(10.0f, -kAirAbsorptionDb * distance / 20.0f);
  return std::max(kFewestHighs, keptBehind * keptByTheAir);
}

float highsStep(float before, float target) {
  const float step = std::pow(10.0f, kHighsStepDb / 20.0f);
  return std::clamp(target, before / step, before * step);
}

// The view's rotation takes world directions into the listener's, with -z ahead and x
// to his right, as OpenAL's listener space has them; its transpose takes them back.
VoicePlacement placeVoice(const glm::vec3& eye, const glm::mat4& view, const glm::vec3& voice,
                          Panning panning) {
  const glm::mat3 toListener(view);
  const glm::vec3 relative = toListener * (voice - eye);
  const float distance = glm::length(relative);
  if (distance == 0.0f) return {voice, 0.0f, highsKept(0.0f, 0.0f)};
  const float angle = std::acos(std::clamp(-relative.z / distance, -1.0f, 1.0f));
  VoicePlacement placement{voice, 0.0f, highsKept(angle, distance)};
  if (panning == Panning::StereoSpeakers) {
    placement.position = eye + glm::transpose(toListener) * narrowedAhead(relative);
    placement.radius = kSpread * distance;
  }
  return placement;
}

}  // namespace hofwelt::audio
