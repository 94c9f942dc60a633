// The page's image decoder: a program of its own, which the page runs in workers so that
// the game's images are decoded off the page's one thread while the game's program and
// data download. It decodes with the game's own reader and libraries, so its pixels are
// the ones the game would decode itself. It holds one decoded image at a time.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "render/ImageFile.h"

namespace {
hofwelt::ImageData decoded;
}  // namespace

extern "C" {

// Decodes the image file of `size` bytes at `bytes`; 0 where the game's reader reads nothing
// from it.
EMSCRIPTEN_KEEPALIVE int decodeImage(const std::uint8_t* bytes, std::size_t size) {
  decoded = hofwelt::decodeImage32(bytes, size);
  return decoded.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int decodedWidth() { return decoded.width; }

EMSCRIPTEN_KEEPALIVE int decodedHeight() { return decoded.height; }

// The decoded pixels, as the game keeps them (render/ImageData.h), width * height * 4 bytes.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* decodedPixels() { return decoded.pixels.data(); }

EMSCRIPTEN_KEEPALIVE void releaseDecodedImage() { decoded = {}; }
}
