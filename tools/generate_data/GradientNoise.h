// Smooth 3D gradient noise (Perlin's improved noise) with its own seeded permutation,
// the source of every hill, cloud, spot and tuft of grass the generator draws.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace hofwelt::datagen {

class GradientNoise {
 public:
  explicit GradientNoise(std::uint32_t seed);

  // About -1 .. 1, zero at integer lattice points, smooth everywhere.
  float at(const glm::vec3& p) const;
  // Octaves of doubling frequency and halving amplitude, scaled back to about -1 .. 1.
  float fractal(const glm::vec3& p, int octaves) const;

 private:
  int hash(int x, int y, int z) const;

  std::array<int, 512> permutation_{};
};

}  // namespace hofwelt::datagen
