/*
 * Computes repeatable 3D noise: the seed shuffles a table once, at() blends gradients that the
 * table picks for the eight corners around a point, and fractal() sums several scales of it.
 */
#include "tools/generate_data/GradientNoise.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "tools/generate_data/Random.h"

namespace hofwelt::datagen {
namespace {

// Slope and curvature are zero at t = 0 and 1, so neighbouring cells join smoothly; fade(0.5) is
// 0.5.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The twelve cube-edge gradients of improved noise, chosen by the low four bits.
float gradientDot(int hash, float x, float y, float z) {
  // Sixteen values share twelve gradients, so four occur twice: 12 gives x + y, just as 0 does.
  const int h = hash & 15;
  const float u = h < 8 ? x : y;
  const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

}  // namespace

GradientNoise::GradientNoise(std::uint32_t seed) {
  std::array<int, 256> shuffled{};
  std::iota(shuffled.begin(), shuffled.end(), 0);
  Xorshift random(seed);
  // A Fisher-Yates shuffle: the partner is drawn from 0 to i inclusive, so an entry may stay in
  // place.
  for (int i = 255; i > 0; --i) {
    std::swap(shuffled[i], shuffled[random.next() % static_cast<std::uint32_t>(i + 1)]);
  }
  for (int i = 0; i < 512; ++i) permutation_[i] = shuffled[i & 255];
}

// The table holds its 256 entries twice because an inner sum can reach 255 + 255 = 510. Masking
// makes the noise repeat every 256 units.
int GradientNoise::hash(int x, int y, int z) const {
  return permutation_[permutation_[permutation_[x & 255] + (y & 255)] + (z & 255)];
}

float GradientNoise::at(const glm::vec3& p) const {
  // Floor, not truncation, keeps f in 0 .. 1 for negative input: -0.25 gives cell -1 and f = 0.75.
  const glm::vec3 cell = glm::floor(p);
  const int x = static_cast<int>(cell.x);
  const int y = static_cast<int>(cell.y);
  const int z = static_cast<int>(cell.z);
  const glm::vec3 f = p - cell;
  const float u = fade(f.x);
  const float v = fade(f.y);
  const float w = fade(f.z);
  auto corner = [&](int dx, int dy, int dz) {
    return gradientDot(hash(x + dx, y + dy, z + dz), f.x - dx, f.y - dy, f.z - dz);
  };
  const float x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), u);
  const float x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), u);
  const float x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), u);
  const float x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), u);
  return glm::mix(glm::mix(x00, x10, v), glm::mix(x01, x11, v), w);
}

float GradientNoise::fractal(const glm::vec3& p, int octaves) const {
  float sum = 0.0f;
  float amplitude = 1.0f;
  float total = 0.0f;
  glm::vec3 q = p;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * at(q);
    total += amplitude;
    amplitude *= 0.5f;
    // The shift keeps lattice zeros of successive octaves from lining up.
    q = q * 2.0f + glm::vec3(17.31f, -9.73f, 5.19f);
  }
  // Four octaves divide by 1.875. At least one octave is needed, as none would give 0 / 0.
  return sum / total;
}

}  // namespace hofwelt::datagen
