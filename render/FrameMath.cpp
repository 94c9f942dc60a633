/*
 * Computes small per-frame choices from its arguments alone, without calling OpenGL or keeping
 * state, so each function can be used in any order.
 */
#include "render/FrameMath.h"

#include <algorithm>
#include <cmath>

namespace hofwelt {
namespace {

// The offset from the screen centre in texture units, rounded as the flare expects.
float offsetFromCentre(float clipCoordinate, float clipW) {
  // Clip coordinate 1 with w 2 gives 1 * 0.5 / 2 + 0.5 = 0.75, hence an offset of 0.25.
  const float textureCoordinate =
      static_cast<float>(static_cast<double>(clipCoordinate) * 0.5 / clipW + 0.5);
  return textureCoordinate - 0.5f;
}

}  // namespace

std::optional<TextureFilters> textureFiltersFor(bool bilinearSampling, int mipmapMode) {
  const GLint sampling = bilinearSampling ? GL_LINEAR : GL_NEAREST;
  switch (mipmapMode) {
    case -1:
      return TextureFilters{sampling, sampling};
    case 0:
      // bilinearSampling chooses only the minifying filter here, since OpenGL has no mipmap
      // filters for magnification.
      return TextureFilters{bilinearSampling ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST,
                            GL_LINEAR};
    case 1:
      return TextureFilters{bilinearSampling ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR,
                            GL_LINEAR};
    default:
      return std::nullopt;
  }
}

FlareBrightness flareBrightness(const glm::mat4& projection, const glm::mat4& view,
                                const glm::vec3& sunPosition) {
  const glm::vec4 clip = projection * view * glm::vec4(sunPosition, 1.0f);
  const float u = offsetFromCentre(clip.x, clip.w);
  const float v = offsetFromCentre(clip.y, clip.w);
  const float distance = static_cast<float>(std::sqrt(static_cast<double>(v * v + u * u)));
  // A sun in the centre gives 0.7 and 1.0; at the middle of a screen edge, distance 0.5, about 0.2
  // and 0.5 remain.
  return {0.7f - distance, 1.0f - distance};
}

std::vector<PixelBox> marginsOutsidePicture(const glm::ivec2& windowSize,
                                            const glm::ivec2& pictureSize) {
  std::vector<PixelBox> margins;
  if (windowSize.x > pictureSize.x) {
    margins.push_back({{pictureSize.x, 0}, {windowSize.x - pictureSize.x, windowSize.y}});
  }
  if (windowSize.y > pictureSize.y) {
    // The right strip already takes the full window height, so the top one stops at the picture's
    // width. A 1000 x 700 window around an 800 x 600 picture gives 200 x 700 at (800, 0) and 800 x
    // 100 at (0, 600).
    const int coveredWidth = std::min(windowSize.x, pictureSize.x);
    margins.push_back({{0, pictureSize.y}, {coveredWidth, windowSize.y - pictureSize.y}});
  }
  return margins;
}

}  // namespace hofwelt
