// Image files decoded by their content (not their extension) with FreeImage and
// converted to 32 bits per pixel, for textures and the heightmap alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hofwelt {

struct ImageData {
  int width = 0;
  int height = 0;
  // Blue, green, red, alpha per pixel; rows tightly packed (width * 4 bytes), the
  // bottom row of the picture first, as FreeImage stores them.
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
};

// An empty image when the file is missing, unreadable, of an unknown format or cannot
// be converted to 32 bits. Reports nothing: callers decide whether that is fatal.
ImageData loadImage32(const std::string& path);

}  // namespace hofwelt
