#include "tools/generate_data/MeadowHeights.h"

#include <algorithm>
#include <cmath>

#include "tools/generate_data/GradientNoise.h"
#include "world/MeadowFence.h"
#include "world/StartPlaces.h"

namespace hofwelt::datagen {
namespace {

constexpr float kPlateauHeight = static_cast<float>(kPlateauByte) / kMeadowRows - 2.5f;
// The farmer's and Mirla's start places on the ground: the plateau between them is level.
const glm::vec2 kFarmerGround(kFarmerStart.x, kFarmerStart.z);
const glm::vec2 kCowGround(kCowStart.x, kCowStart.z);

float distanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 ab = b - a;
  const float along = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + along * ab));
}

// A bump of the given height and radius, smooth down to zero at its rim.
float hill(const glm::vec2& p, const glm::vec2& centre, float radius, float height) {
  const float d = glm::length(p - centre) / radius;
  return d < 1.0f ? height * (1.0f - glm::smoothstep(0.0f, 1.0f, d)) : 0.0f;
}

float borderDistance(const glm::vec2& p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

// The collision grid's half width: the border lies this far from the centre.
constexpr float kBorder = (kMeadowColumns - 1) / 2.0f;
// Nearer the border than this, the farmer (radius 1) and the cow (half width 0.5) never
// come: the fence stops them. The valley floor stays level up to there, so the eye stays
// lower than the rim behind it, and from there the rim rises to the border.
constexpr float kRimFoot = kBorder - kFenceInset - 1.5f;
constexpr float kRimTop = kBorder - 0.5f;

// Hills in world units before the bytes are fitted: rolling noise, a few broad hills and
// a hollow, and the level ground between the two start positions; all of it flattens
// towards the valley floor near the rim.
float valleyHeight(const GradientNoise& noise, const glm::vec2& p) {
  float height = 1.3f * noise.fractal(glm::vec3(p.x / 13.0f, p.y / 13.0f, 0.37f), 4);
  height += hill(p, {14.0f, -17.0f}, 12.0f, 1.3f);
  height += hill(p, {-18.0f, -6.0f}, 10.0f, 0.9f);
  height += hill(p, {-4.0f, 22.0f}, 9.0f, 0.8f);
  height -= hill(p, {-14.0f, 11.0f}, 10.0f, 0.8f);
  const float level = glm::smoothstep(4.5f, 11.0f, distanceToSegment(p, kFarmerGround, kCowGround));
  const float open = 1.0f - glm::smoothstep(kRimFoot - 6.0f, kRimFoot, borderDistance(p));
  return glm::mix(kPlateauHeight, height, level * open);
}

// The rim stands well above the valley's highest hill, so that it is the highest ground
// and the meadow looks like a valley; its crest varies a little all round.
float rimCrest(const GradientNoise& noise, const glm::vec2& p, float valleyHighest) {
  const float rise = valleyHighest - kPlateauHeight;
  return kPlateauHeight + rise * (2.1f + 0.3f * noise.at(glm::vec3(p.x / 9.0f, p.y / 9.0f, 5.3f)));
}

// Maps heights to bytes so that the lowest becomes kLowestByte, the highest
// kHighestByte and the level ground stays at kPlateauByte, scaling above and below it
// separately.
std::uint8_t fitByte(float height, float lowest, float highest) {
  float byte = kPlateauByte;
  if (height > kPlateauHeight) {
    byte += (height - kPlateauHeight) / (highest - kPlateauHeight) * (kHighestByte - kPlateauByte);
  } else {
    byte -= (kPlateauHeight - height) / (kPlateauHeight - lowest) * (kPlateauByte - kLowestByte);
  }
  return static_cast<std::uint8_t>(std::lround(byte));
}

}  // namespace

glm::vec2 collisionGridPoint(float row, float column) {
  return {column - (kMeadowColumns - 1) / 2.0f, row - (kMeadowRows - 1) / 2.0f};
}

glm::vec2 drawnGridPoint(float row, float column) {
  return {column - 0.5f - kMeadowColumns / 2, row - 0.5f - kMeadowRows / 2};
}

MeadowHeights::MeadowHeights() {
  const GradientNoise noise(4021);
  std::vector<float> heights;
  for (int row = 0; row < kMeadowRows; ++row) {
    for (int column = 0; column < kMeadowColumns; ++column) {
      heights.push_back(valleyHeight(noise, collisionGridPoint(row, column)));
    }
  }
  const float valleyHighest = *std::max_element(heights.begin(), heights.end());
  for (int row = 0; row < kMeadowRows; ++row) {
    for (int column = 0; column < kMeadowColumns; ++column) {
      const glm::vec2 p = collisionGridPoint(row, column);
      float& height = heights[row * kMeadowColumns + column];
      const float rise = glm::smoothstep(kRimFoot, kRimTop, borderDistance(p));
      height = glm::mix(height, rimCrest(noise, p, valleyHighest), rise);
    }
  }
  const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
  for (float height : heights) bytes_.push_back(fitByte(height, *lowest, *highest));
}

float MeadowHeights::heightAt(float row, float column) const {
  const float i = glm::clamp(row, 0.0f, kMeadowRows - 1.0f);
  const float j = glm::clamp(column, 0.0f, kMeadowColumns - 1.0f);
  const int i0 = std::min(static_cast<int>(i), kMeadowRows - 2);
  const int j0 = std::min(static_cast<int>(j), kMeadowColumns - 2);
  const float fi = i - i0;
  const float fj = j - j0;
  const float bottom = glm::mix<float>(byteAt(i0, j0), byteAt(i0, j0 + 1), fj);
  const float top = glm::mix<float>(byteAt(i0 + 1, j0), byteAt(i0 + 1, j0 + 1), fj);
  return glm::mix(bottom, top, fi) / kMeadowRows - 2.5f;
}

Image MeadowHeights::image() const {
  Image picture(kMeadowColumns, kMeadowRows);
  for (int row = 0; row < kMeadowRows; ++row) {
    for (int column = 0; column < kMeadowColumns; ++column) {
      const float grey = byteAt(row, column) / 255.0f;
      picture.at(column, row) = glm::vec4(grey, grey, grey, 1.0f);
    }
  }
  return picture;
}

}  // namespace hofwelt::datagen
