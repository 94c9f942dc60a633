// Where things start, in world units, named here for the game, the benchmark, the tests
// and the data generator (which levels the meadow between the first two): the
// farmer (the camera) near the meadow's centre, Mirla some ten units away, and the places
// the benchmark's scenarios start from.
#pragma once

#include <glm/glm.hpp>

#include "world/FarmerMotion.h"

namespace hofwelt {

inline const glm::vec3 kFarmerStart(1.0f, 1.0f, 1.0f);
// Almost along -z, with the sun high up ahead.
inline constexpr scene::ViewAngles kFarmerStartView{3.14f, 0.0f};
inline const glm::vec3 kCowStart(10.0f, 1.0f, 4.0f);

// Diagonally across the meadow and back again from here, so that no run walks off its edge.
inline const glm::vec3 kWalkStart(-24.0f, 0.0f, -24.0f);
// Spraying the ground from here, turning from the farmer's start view.
inline const glm::vec3 kSprayStart(-6.0f, 0.0f, -10.0f);

}  // namespace hofwelt
