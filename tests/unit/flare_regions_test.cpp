// Where the flare light is drawn: the sun's screen rectangle and the regions around it
// that the lens's samples can reach. A region too small would cut ghosts and the halo
// off; the oracle below samples the sun image exactly where "lensFlareLight.frag" does.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <optional>
#include <vector>

#include "render/FlareRegions.h"

namespace hofwelt {
namespace {

// The edges count as inside, so a point exactly on the border belongs to the rectangle.
bool inside(const UvRect& rect, const glm::vec2& point) {
  return point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y &&
         point.y <= rect.max.y;
}

// The points of the sun image the flare light at `uv` samples.
std::vector<glm::vec2> samplePoints(const glm::vec2& uv, const LensOptics& optics) {
  const glm::vec2 centre(0.5f);
  std::vector<glm::vec2> points;
  // A ghost scales the point about the centre of the screen: with a scale of -0.5, uv (0.9, 0.5)
  // samples (0.3, 0.5).
  for (const float scale : optics.ghostScales) points.push_back(centre + (uv - centre) * scale);
  const glm::vec2 towardCentre = centre - uv;
  // At the very centre there is no direction to step in, and normalising would divide by zero, so
  // no halo sample is taken.
  if (glm::length(towardCentre) >= 1e-4f) {
    // The step has a fixed length and can pass the centre: with a radius of 0.3, a point 0.1 away
    // samples 0.2 beyond it on the other side.
    points.push_back(uv + towardCentre / glm::length(towardCentre) * optics.haloRadius);
  }
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 12; ++i) {
      // The second ring is turned by half a step, 15 degrees, so its points fall between those of
      // the first.
      const float angle =
          6.2831853f * (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) / 12.0f;
      points.push_back(uv + optics.glareRadii[ring] * glm::vec2(std::cos(angle), std::sin(angle)));
    }
  }
  return points;
}

bool seesTheSun(const glm::vec2& uv, const UvRect& sun) {
  for (const glm::vec2& point : samplePoints(uv, kLensOptics)) {
    // A sample off the screen finds no light even inside the sun's rectangle: of a sun from x =
    // -0.03 to 0.04 just the part from 0 on counts.
    const bool onScreen = point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
    if (onScreen && inside(sun, point)) return true;
  }
  return false;
}

struct SunCase {
  const char* name;
  UvRect sun;
  float largestArea;  // of all regions together, so that drawing only them pays off
};

TEST(FlareRegionsTest, EveryPointThatSamplesTheSunLiesInARegion) {
  const SunCase cases[] = {
      {"upper right", {{0.72f, 0.70f}, {0.78f, 0.78f}}, 0.15f},
      {"nearer the centre than the halo radius", {{0.52f, 0.60f}, {0.60f, 0.70f}}, 0.25f},
      // The halo then rings the whole centre.
      {"over the centre", {{0.45f, 0.47f}, {0.53f, 0.55f}}, 0.7f},
      {"lower left corner", {{0.0f, 0.0f}, {0.06f, 0.05f}}, 0.15f},
      {"straddling the left edge", {{-0.03f, 0.40f}, {0.04f, 0.48f}}, 0.15f},
      {"straight left of the centre", {{0.25f, 0.47f}, {0.31f, 0.53f}}, 0.15f},
      {"a thin sliver", {{0.7f, 0.2f}, {0.7005f, 0.2005f}}, 0.05f},
  };
  constexpr int kGrid = 240;
  for (const SunCase& sunCase : cases) {
    const std::vector<UvRect> regions = flareLightRegions(sunCase.sun, kLensOptics);
    int missed = 0;
    int seen = 0;
    for (int y = 0; y < kGrid; ++y) {
      for (int x = 0; x < kGrid; ++x) {
        const glm::vec2 uv((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
        if (!seesTheSun(uv, sunCase.sun)) continue;
        ++seen;
        bool covered = false;
        for (const UvRect& region : regions) covered = covered || inside(region, uv);
        missed += !covered;
      }
    }
    // Without this a case could pass having checked nothing: the sliver is 0.0005 wide, far less
    // than the grid's step of 1 / 240, about 0.0042.
    EXPECT_GT(seen, 0) << sunCase.name;
    EXPECT_EQ(missed, 0) << sunCase.name;
    // The whole screen has area 1 in these units, so a limit of 0.15 allows 15 percent of it; a
    // spot shared by two regions counts twice.
    float area = 0.0f;
    for (const UvRect& region : regions) {
      area += (region.max.x - region.min.x) * (region.max.y - region.min.y);
    }
    EXPECT_LT(area, sunCase.largestArea) << sunCase.name;
  }
}

TEST(FlareRegionsTest, ASunOffScreenScattersNothing) {
  EXPECT_TRUE(flareLightRegions({{1.2f, 0.3f}, {1.3f, 0.4f}}, kLensOptics).empty());
  EXPECT_TRUE(flareLightRegions(kNowhere, kLensOptics).empty());
}

// The farmer's lens: 45 read as radians, aspect 4/3, near 0.1, far 100.
glm::mat4 viewProjectionLookingAlongMinusZ() {
  return glm::perspective(45.0f, 4.0f / 3.0f, 0.1f, 100.0f) *
         glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

TEST(FlareRegionsTest, TheSunsRectangleHoldsItsWholeOutline) {
  const glm::mat4 viewProjection = viewProjectionLookingAlongMinusZ();
  // The sphere spans z from -43 to -37, wholly ahead of the eye, so clip.w is positive for every
  // surface point below and the division by it is valid.
  const glm::vec3 centre(8.0f, 5.0f, -40.0f);
  const float radius = 3.0f;
  const std::optional<UvRect> rect = sphereScreenRect(viewProjection, centre, radius);
  ASSERT_TRUE(rect.has_value());
  for (int i = 0; i < 64; ++i) {
    for (int j = 0; j <= 32; ++j) {
      const float azimuth = 6.2831853f * static_cast<float>(i) / 64.0f;
      const float polar = 3.1415927f * static_cast<float>(j) / 32.0f;
      const glm::vec3 surface =
          centre + radius * glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                      std::sin(polar) * std::sin(azimuth));
      const glm::vec4 clip = viewProjection * glm::vec4(surface, 1.0f);
      const glm::vec2 uv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
      ASSERT_TRUE(inside(*rect, uv)) << "azimuth " << azimuth << ", polar " << polar;
    }
  }
  // Not the whole screen either: the sun is small.
  EXPECT_LT((rect->max.x - rect->min.x) * (rect->max.y - rect->min.y), 0.05f);
}

TEST(FlareRegionsTest, ASunBehindTheEyeIsNowhereAndOneAcrossItsPlaneAnywhere) {
  const glm::mat4 viewProjection = viewProjectionLookingAlongMinusZ();
  // z runs from 37 to 43, all behind the eye. The result is still a rectangle, one that yields no
  // regions, and not an empty optional.
  const std::optional<UvRect> behind = sphereScreenRect(viewProjection, {0, 0, 40}, 3.0f);
  ASSERT_TRUE(behind.has_value());
  EXPECT_TRUE(flareLightRegions(*behind, kLensOptics).empty());
  // Here z runs from -2 to 4, across the eye's plane, where clip.w is zero and no finite rectangle
  // can bound the sun; the empty optional says so.
  EXPECT_FALSE(sphereScreenRect(viewProjection, {0, 0, 1}, 3.0f).has_value());
}

}  // namespace
}  // namespace hofwelt
