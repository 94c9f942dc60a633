/*
 * Holds the picture as float colours and converts them to bytes only on saving. Both save methods
 * pass through one helper that copies the texels into a FreeImage bitmap, writes it and releases
 * it.
 */
#include "tools/generate_data/Image.h"

#include <FreeImage.h>

#include <cmath>

namespace hofwelt::datagen {
namespace {

BYTE toByte(float value) {
  return static_cast<BYTE>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// FreeImage keeps each pixel in the platform's blue-green-red(-alpha) order.
void storePixel(BYTE* pixel, const glm::vec4& colour, bool withAlpha) {
  pixel[FI_RGBA_RED] = toByte(colour.r);
  pixel[FI_RGBA_GREEN] = toByte(colour.g);
  pixel[FI_RGBA_BLUE] = toByte(colour.b);
  if (withAlpha) pixel[FI_RGBA_ALPHA] = toByte(colour.a);
}

bool save(const Image& image, FREE_IMAGE_FORMAT format, int bitsPerPixel, int flags,
          const std::string& path) {
  FreeImage_Initialise(TRUE);  // the formats are built in: no plug-ins to look for
  FIBITMAP* bitmap = FreeImage_Allocate(image.width(), image.height(), bitsPerPixel,
                                        FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (bitmap == nullptr) return false;
  const int bytesPerPixel = bitsPerPixel / 8;
  for (int row = 0; row < image.height(); ++row) {
    // Both sides count rows from the bottom, so no flip is needed.
    BYTE* line = FreeImage_GetScanLine(bitmap, row);
    for (int x = 0; x < image.width(); ++x) {
      storePixel(line + x * bytesPerPixel, image.at(x, row), bytesPerPixel == 4);
    }
  }
  // The result is kept so that the bitmap is released whether or not writing succeeded.
  const bool saved = FreeImage_Save(format, bitmap, path.c_str(), flags) != FALSE;
  FreeImage_Unload(bitmap);
  return saved;
}

}  // namespace

// Width is widened before multiplying, so the product is not computed in int.
Image::Image(int width, int height)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width) * height) {}

void Image::paint(const std::function<glm::vec4(float s, float t)>& painter) {
  for (int row = 0; row < height_; ++row) {
    // The half step gives texel centres: a height of 4 yields 0.125, 0.375, 0.625 and 0.875.
    const float t = (row + 0.5f) / height_;
    for (int x = 0; x < width_; ++x) at(x, row) = painter((x + 0.5f) / width_, t);
  }
}

bool Image::saveJpeg(const std::string& path, int quality) const {
  // At 24 bits alpha is dropped. The quality number shares the flags word with JPEG_OPTIMIZE.
  return save(*this, FIF_JPEG, 24, quality | JPEG_OPTIMIZE, path);
}

bool Image::savePng(const std::string& path) const {
  return save(*this, FIF_PNG, 32, PNG_Z_BEST_COMPRESSION, path);
}

glm::vec4 rgb255(float red, float green, float blue) {
  return glm::vec4(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}

}  // namespace hofwelt::datagen
