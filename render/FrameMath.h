// The renderer's per-frame decisions as plain functions over matrices and settings:
// which boxes may be visible, which texture filters a debug mode selects, and how
// strongly the lens flare shines for the sun's place on screen.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace hofwelt {

// False only when all eight corners lie beyond the same clip plane of `viewProjection`;
// a box whose corners lie beyond different planes counts as visible.
bool cornersInFrustum(const glm::mat4& viewProjection, const std::array<glm::vec4, 8>& corners);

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

}  // namespace hofwelt
