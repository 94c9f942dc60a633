// Image files decoded by their content (not their extension) with FreeImage and
// converted to 32 bits per pixel, for textures and the heightmap alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/ImageData.h"

namespace hofwelt {

struct ImageSize {
  unsigned width = 0;
  unsigned height = 0;
};

// The image file at `path` in 32 bits a pixel, with its mipmap chain when asked: the one
// way the game's images are read. An empty image when the file is missing, unreadable, of
// an unknown format or cannot be converted to 32 bits. Reports nothing: callers decide
// whether that is fatal. Only PNG and JPEG files are read, and only up to 16384 pixels a
// side.
ImageData readImageData(const std::string& path, Mipmaps mipmaps);

// The decoded image with its mipmap chain added where `mipmaps` asks for one.
ImageData withMipmapChain(ImageData image, Mipmaps mipmaps);

// Readies the decoder; any thread may call it any number of times, and every decode does.
void prepareImageDecoding();

// The same, without a chain, for the bytes of an image file already in memory.
ImageData decodeImage32(const std::uint8_t* bytes, std::size_t size);

// The size an image file's header claims, read without decoding the pixels; 0 x 0 for
// files that readImageData does not read.
ImageSize claimedImageSize(const std::uint8_t* bytes, std::size_t size);

}  // namespace hofwelt
