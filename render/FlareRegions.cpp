#include "render/FlareRegions.h"

#include <algorithm>
#include <cmath>

namespace hofwelt {
namespace {

constexpr glm::vec2 kCentre{0.5f};
// A sphere grazing the eye's plane projects to a huge rectangle; nearer than this the
// whole screen is taken instead.
constexpr float kSmallestDepth = 1e-4f;
constexpr float kQuarterTurn = 1.5707963f;

UvRect boundingRect(const std::vector<glm::vec2>& points) {
  UvRect rect{points.front(), points.front()};
  for (const glm::vec2& point : points) {
    rect.min = glm::min(rect.min, point);
    rect.max = glm::max(rect.max, point);
  }
  return rect;
}

std::vector<glm::vec2> corners(const UvRect& rect) {
  return {rect.min, {rect.max.x, rect.min.y}, {rect.min.x, rect.max.y}, rect.max};
}

UvRect grown(const UvRect& rect, const UvRect& offsets) {
  return {rect.min + offsets.min, rect.max + offsets.max};
}

std::optional<UvRect> onScreen(const UvRect& rect) {
  const UvRect clipped{glm::max(rect.min, glm::vec2(0.0f)), glm::min(rect.max, glm::vec2(1.0f))};
  if (clipped.min.x > clipped.max.x || clipped.min.y > clipped.max.y) return std::nullopt;
  return clipped;
}

bool contains(const UvRect& rect, const glm::vec2& point) {
  return glm::all(glm::greaterThanEqual(point, rect.min)) &&
         glm::all(glm::lessThanEqual(point, rect.max));
}

float distanceTo(const UvRect& rect, const glm::vec2& point) {
  return glm::length(glm::max(glm::max(rect.min - point, point - rect.max), glm::vec2(0.0f)));
}

// The ghost at scale s shows the sun image at centre + (uv - centre) * s.
UvRect ghostRegion(const UvRect& sunRect, float scale) {
  std::vector<glm::vec2> points;
  for (const glm::vec2& corner : corners(sunRect))
    points.push_back(kCentre + (corner - kCentre) / scale);
  return boundingRect(points);
}

// The box around the unit directions from the centre towards the points of `sunRect`:
// the directions of its corners and every axis direction between them.
UvRect directionBox(const UvRect& sunRect) {
  if (contains(sunRect, kCentre)) return {glm::vec2(-1.0f), glm::vec2(1.0f)};
  const glm::vec2 middle = (sunRect.min + sunRect.max) * 0.5f - kCentre;
  const float middleAngle = std::atan2(middle.y, middle.x);
  float lowest = 0.0f;
  float highest = 0.0f;
  for (const glm::vec2& corner : corners(sunRect)) {
    const glm::vec2 offset = corner - kCentre;
    // The sun does not hold the centre, so its corners lie within half a turn of its middle.
    const float turn =
        std::remainder(std::atan2(offset.y, offset.x) - middleAngle, 4 * kQuarterTurn);
    lowest = std::min(lowest, turn);
    highest = std::max(highest, turn);
  }
  std::vector<glm::vec2> directions;
  for (const float turn : {lowest, highest}) {
    directions.emplace_back(std::cos(middleAngle + turn), std::sin(middleAngle + turn));
  }
  for (int quarter = -4; quarter <= 4; ++quarter) {
    const float axisTurn = std::remainder(quarter * kQuarterTurn - middleAngle, 4 * kQuarterTurn);
    if (axisTurn > lowest && axisTurn < highest) {
      directions.emplace_back(std::cos(quarter * kQuarterTurn), std::sin(quarter * kQuarterTurn));
    }
  }
  return boundingRect(directions);
}

// The halo at uv samples the sun image haloRadius closer to the centre: a sun point q is
// seen from q + haloRadius * u, with u the direction from the centre to q, and, for q
// nearer the centre than haloRadius, also from q - haloRadius * u.
std::vector<UvRect> haloRegions(const UvRect& sunRect, float haloRadius) {
  const UvRect directions = directionBox(sunRect);
  std::vector<UvRect> regions{
      grown(sunRect, {directions.min * haloRadius, directions.max * haloRadius})};
  // A sun over the centre sends light every way, and the first region already says so.
  if (!contains(sunRect, kCentre) && distanceTo(sunRect, kCentre) < haloRadius) {
    regions.push_back(grown(sunRect, {-directions.max * haloRadius, -directions.min * haloRadius}));
  }
  return regions;
}

}  // namespace

std::optional<UvRect> sphereScreenRect(const glm::mat4& viewProjection, const glm::vec3& centre,
                                       float radius) {
  // The projection of the sphere lies within that of its bounding cube, which lies
  // within the rectangle around the projected corners while all are in front of the eye.
  std::vector<glm::vec2> points;
  int cornersBehind = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                         (corner & 4) ? 1.0f : -1.0f);
    const glm::vec4 clip = viewProjection * glm::vec4(centre + sign * radius, 1.0f);
    if (clip.w > kSmallestDepth) {
      points.push_back(glm::vec2(clip) / clip.w * 0.5f + 0.5f);
    } else {
      cornersBehind += clip.w <= 0.0f;
    }
  }
  if (cornersBehind == 8) return kNowhere;
  if (points.size() < 8) return std::nullopt;
  return boundingRect(points);
}

std::vector<UvRect> flareLightRegions(const UvRect& sunRect, const LensOptics& optics) {
  const std::optional<UvRect> visibleSun = onScreen(sunRect);
  if (!visibleSun) return {};
  const float glare = *std::max_element(optics.glareRadii.begin(), optics.glareRadii.end());
  std::vector<UvRect> regions = haloRegions(*visibleSun, optics.haloRadius);
  regions.push_back(grown(*visibleSun, {glm::vec2(-glare), glm::vec2(glare)}));
  for (const float scale : optics.ghostScales) regions.push_back(ghostRegion(*visibleSun, scale));
  return regions;
}

}  // namespace hofwelt
