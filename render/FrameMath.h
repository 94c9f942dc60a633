// The renderer's per-frame decisions as plain functions over matrices and settings:
// which texture filters a debug mode selects, how strongly
// the lens flare shines for the sun's place on screen, and what of the window lies
// outside the picture.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "render/GlState.h"

namespace hofwelt {

struct TextureFilters {
  GLint minFilter = GL_LINEAR;
  GLint magFilter = GL_LINEAR;
};

// The filters a sampling mode selects; nothing for a mipmap mode other than -1, 0 and 1.
std::optional<TextureFilters> textureFiltersFor(bool bilinearSampling, int mipmapMode);

struct FlareBrightness {
  float halo = 0.0f;
  float ghosts = 0.0f;
};

// Dims the flare with the sun's distance from the screen centre (in texture units,
// 0 to 1 across the screen). Not clamped: a sun far off centre gives negative values.
FlareBrightness flareBrightness(const glm::mat4& projection, const glm::mat4& view,
                                const glm::vec3& sunPosition);

// The parts of a window of `windowSize` pixels that the picture, drawn at its start-up
// size `pictureSize` from the lower-left corner, leaves uncovered: a strip on the right
// and one along the top, each only where the window is larger than the picture.
std::vector<PixelBox> marginsOutsidePicture(const glm::ivec2& windowSize,
                                            const glm::ivec2& pictureSize);

}  // namespace hofwelt
