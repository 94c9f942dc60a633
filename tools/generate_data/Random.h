// Seeded pseudo-random numbers and hashes of our own, so that every run of the
// generator writes the same bytes on every platform.
#pragma once

#include <cstdint>

namespace hofwelt::datagen {

// Marsaglia's 32-bit xorshift: small, fast and fully determined by its seed.
class Xorshift {
 public:
  explicit Xorshift(std::uint32_t seed);

  std::uint32_t next();

 private:
  std::uint32_t state_;
};

// A well-mixed hash of two integers and a seed, for features scattered on a grid
// (flowers) that must not depend on the order in which cells are visited.
std::uint32_t hashCell(int x, int y, std::uint32_t seed);

// The hash as a number in [0, 1).
float hashUnit(std::uint32_t hash);

}  // namespace hofwelt::datagen
