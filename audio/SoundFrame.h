// What the sound stage reads of a frame: where the listener stands and faces, where
// Mirla stands, and what to start. The frame loop fills it from the frame it draws.
#pragma once

#include <glm/glm.hpp>

#include "audio/SoundEvents.h"

namespace hofwelt {

struct SoundFrame {
  glm::vec3 eye{0.0f};          // where the listener stands
  glm::mat4 view{1.0f};         // the camera's view, along which the listener faces
  glm::vec3 cowPosition{0.0f};  // where Mirla moos from
  SoundEvents events;
};

}  // namespace hofwelt
