// Image files the tests write for the game to read: any size, format and depth.
#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <functional>
#include <string>

namespace hofwelt::test {

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

// Saves a `width` x `height` picture whose pixel (x, y), row 0 the bottom line as
// FreeImage and OpenGL count them, is `colorAt(x, y)`. With 32 bits per pixel the alpha
// is kept, with 24 it is dropped, and with 8 the red byte is the grey level. Fails the
// test when the file cannot be written.
void savePicture(const std::string& path, FREE_IMAGE_FORMAT format, int bitsPerPixel, int width,
                 int height, const std::function<Rgba(int x, int y)>& colorAt);

}  // namespace hofwelt::test
