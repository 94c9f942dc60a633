/*
 * Advances a seeded state for number sequences, and hashes grid cells without keeping any state.
 */
#include "tools/generate_data/Random.h"

namespace hofwelt::datagen {

// A zero state would stay zero through the shifts and xors, so seed 0 is replaced.
Xorshift::Xorshift(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

std::uint32_t Xorshift::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

std::uint32_t hashCell(int x, int y, std::uint32_t seed) {
  // Two rounds of a murmur-style finaliser over the packed inputs.
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^
                    (static_cast<std::uint32_t>(y) * 0xD8163841u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// 24 bits fit a float exactly, keeping the result below 1.
float hashUnit(std::uint32_t hash) { return static_cast<float>(hash >> 8) / 16777216.0f; }

}  // namespace hofwelt::datagen
