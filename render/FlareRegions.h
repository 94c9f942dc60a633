// Where on screen the lens can scatter the sun's light. The flare light is drawn only
// there: it takes some thirty samples of the sun image per pixel, and almost all of
// the screen would sample nothing but black.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

namespace hofwelt {

// A rectangle in texture units: (0, 0) is the lower-left corner of the screen, (1, 1)
// the upper-right one.
struct UvRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
};

// The lens's geometry, shared by the flare light's program and the regions below. A
// negative ghost scale mirrors the ghost through the screen centre; the halo samples the
// sun image `haloRadius` closer to the centre; the glare samples rings around each pixel.
struct LensOptics {
  std::array<float, 5> ghostScales;
  float haloRadius;
  std::array<float, 2> glareRadii;
};

inline constexpr LensOptics kLensOptics{
    {-0.45f, -0.8f, -1.4f, -2.6f, 1.7f}, 0.32f, {0.012f, 0.03f}};

inline constexpr UvRect kNowhere{glm::vec2(1.0f), glm::vec2(0.0f)};

// The screen rectangle the sphere can cover: kNowhere if it lies wholly behind the eye,
// nothing if only part of it does, where its projection is unbounded.
std::optional<UvRect> sphereScreenRect(const glm::mat4& viewProjection, const glm::vec3& centre,
                                       float radius);

// Rectangles covering every point whose flare light can sample the sun inside `sunRect`
// (already widened by the sampling footprint); empty when the sun is off screen.
std::vector<UvRect> flareLightRegions(const UvRect& sunRect, const LensOptics& optics);

}  // namespace hofwelt
