// The six sky box images, each texel painted from the world direction it shows, so the
// faces meet without seams whatever their file names say.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

// One face of the sky box as the game draws it: a four-vertex triangle strip whose
// texture coordinates are, in strip order, (0, 1), (0, 0), (1, 1), (1, 0).
struct SkyFace {
  const char* file;
  std::array<glm::vec3, 4> strip;
};

const std::array<SkyFace, 6>& skyFaces();

// Where texture coordinate (s, t) of a face lands on the cube.
glm::vec3 skyFacePoint(const SkyFace& face, float s, float t);

// Blue sky brightest towards the sun, without a disc of its own; haze and distant hills at
// the horizon, clouds, and dim ground below.
Image paintSkyFace(const SkyFace& face, int size);

}  // namespace hofwelt::datagen
