// A decoded image as the game keeps it in memory, with its mipmap chain when one was built.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Mipmaps.h"

namespace hofwelt {

struct ImageData {
  int width = 0;
  int height = 0;
  // Blue, green, red, alpha per pixel; rows tightly packed (width * 4 bytes), the
  // bottom row of the picture first, as FreeImage stores them.
  std::vector<std::uint8_t> pixels;
  // The mipmap levels below the picture, level 1 first, down to 1 x 1, in the same
  // layout; empty unless a reader built them (addMipmapChain).
  std::vector<std::vector<std::uint8_t>> smallerLevels;

  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace hofwelt
