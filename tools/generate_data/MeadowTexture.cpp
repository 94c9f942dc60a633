#include "tools/generate_data/MeadowTexture.h"

#include <algorithm>
#include <cmath>

#include "tools/generate_data/GradientNoise.h"
#include "tools/generate_data/Random.h"

namespace hofwelt::datagen {
namespace {

// The footpath winds from the south edge past the farmer's start (two units to her
// left) and uphill to the north, towards the sun: x as a function of world z.
float pathX(float z) { return -1.2f - 0.3f * (z - 1.0f) + 2.5f * std::sin(0.16f * (z - 1.0f)); }
float pathSlope(float z) { return -0.3f + 0.4f * std::cos(0.16f * (z - 1.0f)); }

constexpr float kPathHalfWidth = 0.55f;
constexpr float kFlowerCell = 0.35f;

float distanceToPath(const glm::vec2& p) {
  const float slope = pathSlope(p.y);
  return std::fabs(p.x - pathX(p.y)) / std::sqrt(1.0f + slope * slope);
}

class MeadowPainter {
 public:
  explicit MeadowPainter(const MeadowHeights& heights)
      : heights_(heights), tone_(311), patches_(523), grain_(977) {}

  glm::vec4 colour(float s, float t) const {
    const float row = s * kMeadowRows;
    const float column = t * kMeadowColumns;
    const glm::vec2 p = drawnGridPoint(row, column);
    glm::vec3 c = grass(p, heights_.heightAt(row, column));
    c = flowers(p, c);
    c = path(p, c);
    return glm::vec4(c, 1.0f);
  }

 private:
  glm::vec3 grass(const glm::vec2& p, float height) const {
    const glm::vec3 q(p.x, p.y, 0.0f);
    const glm::vec3 lush(0.27f, 0.45f, 0.17f);
    const glm::vec3 bright(0.42f, 0.58f, 0.22f);
    glm::vec3 c = glm::mix(lush, bright, 0.5f + 0.9f * tone_.fractal(q * 0.07f, 3));
    // Hilltops dry out a little; hollows stay dark and lush.
    c = glm::mix(c, glm::vec3(0.56f, 0.60f, 0.30f),
                 glm::clamp(0.35f * (height - 0.3f), 0.0f, 0.4f));
    c *= 1.0f + 0.12f * glm::clamp(height, -1.5f, 0.0f);
    const float clover = glm::smoothstep(0.12f, 0.40f, patches_.fractal(q * 0.18f, 4));
    c = glm::mix(c, glm::vec3(0.20f, 0.38f, 0.17f), 0.6f * clover);
    const float dry = glm::smoothstep(0.20f, 0.45f, patches_.fractal(q * 0.25f + 40.0f, 4));
    c = glm::mix(c, glm::vec3(0.58f, 0.60f, 0.32f), 0.45f * dry);
    // Tufts, and blades with shadows between them, down to the size of a texel (about
    // 1/31 of a unit), so that the grass stays crisp at the farmer's feet.
    const float tufts = grain_.fractal(glm::vec3(p.x * 6.0f, p.y * 6.0f, 7.1f), 2);
    const float blades = grain_.fractal(glm::vec3(p.x * 14.0f, p.y * 14.0f, 1.7f), 2);
    const float speck = hashUnit(hashCell(static_cast<int>(std::floor(p.x * 30.0f)),
                                          static_cast<int>(std::floor(p.y * 30.0f)), 71u));
    return c * (1.0f + 0.25f * tufts + 0.4f * blades + 0.2f * (speck - 0.5f));
  }

  // Daisies, buttercups and clover heads, scattered on a jittered grid and gathered in
  // drifts; each cell holds at most one flower.
  glm::vec3 flowers(const glm::vec2& p, const glm::vec3& grassColour) const {
    const glm::vec3 palette[] = {
        {0.96f, 0.96f, 0.92f}, {0.95f, 0.82f, 0.16f}, {0.62f, 0.42f, 0.78f}, {0.93f, 0.62f, 0.74f}};
    const glm::vec2 cellPoint = p / kFlowerCell;
    const int cx = static_cast<int>(std::floor(cellPoint.x));
    const int cy = static_cast<int>(std::floor(cellPoint.y));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::uint32_t h = hashCell(cx + dx, cy + dy, 1303u);
        const glm::vec2 centre =
            (glm::vec2(cx + dx, cy + dy) + glm::vec2(hashUnit(h), hashUnit(h * 0x9E3779B9u))) *
            kFlowerCell;
        const float drift =
            glm::smoothstep(0.05f, 0.35f, tone_.fractal(glm::vec3(centre * 0.12f, 9.0f), 2));
        if (hashUnit(h ^ 0xA5A5A5A5u) > 0.55f * drift) continue;
        const float radius = 0.055f + 0.04f * hashUnit(h * 0x85EBCA6Bu);
        const float d = glm::length(p - centre);
        if (d > radius) continue;
        const glm::vec3 petal = palette[(h >> 7) % 4];
        const glm::vec3 heart(0.98f, 0.78f, 0.10f);
        const glm::vec3 flower = glm::mix(heart, petal, glm::smoothstep(0.25f, 0.45f, d / radius));
        return glm::mix(flower, grassColour, glm::smoothstep(0.7f, 1.0f, d / radius));
      }
    }
    return grassColour;
  }

  // Trodden earth with a ragged grassy edge and small stones.
  glm::vec3 path(const glm::vec2& p, const glm::vec3& below) const {
    const glm::vec3 q(p.x, p.y, 3.0f);
    const float edge = kPathHalfWidth + 0.12f * patches_.fractal(q * 2.5f, 2);
    const float d = distanceToPath(p);
    if (d > edge + 0.2f) return below;
    glm::vec3 earth = glm::vec3(0.52f, 0.43f, 0.30f) * (1.0f + 0.18f * grain_.fractal(q * 6.0f, 3));
    const float stone = glm::smoothstep(0.55f, 0.7f, grain_.at(q * 22.0f));
    earth = glm::mix(earth, glm::vec3(0.70f, 0.68f, 0.62f), stone);
    return glm::mix(earth, below, glm::smoothstep(edge - 0.15f, edge + 0.15f, d));
  }

  const MeadowHeights& heights_;
  GradientNoise tone_;
  GradientNoise patches_;
  GradientNoise grain_;
};

}  // namespace

Image paintMeadow(const MeadowHeights& heights, int size) {
  Image image(size, size);
  const MeadowPainter painter(heights);
  image.paint([&painter](float s, float t) { return painter.colour(s, t); });
  return image;
}

}  // namespace hofwelt::datagen
