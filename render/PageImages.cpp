#include "render/PageImages.h"

#include <cstddef>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hofwelt {

#ifdef __EMSCRIPTEN__

namespace {

// The page's hook (app/web/runtime.js) hands the image to the first of these calls: its
// size goes with it, and its pixels are copied into the game's memory by the second.
EM_JS(int, takePageImage, (const char* path, int* width, int* height), {
  const image = Module['hofweltTakeDecodedImage'](UTF8ToString(path));
  if (!image) return 0;
  Module['hofweltImageInHand'] = image.pixels;
  HEAP32[width >> 2] = image.width;
  HEAP32[height >> 2] = image.height;
  return 1;
});
EM_JS(void, copyPageImagePixels, (unsigned char* into), {
  HEAPU8.set(Module['hofweltImageInHand'], into);
  Module['hofweltImageInHand'] = null;
});

}  // namespace

std::optional<ImageData> takeImageDecodedByPage(const std::string& path) {
  ImageData image;
  if (!takePageImage(path.c_str(), &image.width, &image.height)) return std::nullopt;
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
  copyPageImagePixels(image.pixels.data());
  return image;
}

#else

std::optional<ImageData> takeImageDecodedByPage(const std::string&) { return std::nullopt; }

#endif

}  // namespace hofwelt
