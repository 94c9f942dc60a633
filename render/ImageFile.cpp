#include "render/ImageFile.h"

#include <FreeImage.h>

#include <cstring>

namespace hofwelt {
namespace {

// FreeImage may pad each scan line; the copy drops the padding so rows are tightly packed.
ImageData copyPixels(FIBITMAP* bitmap) {
  ImageData image;
  image.width = static_cast<int>(FreeImage_GetWidth(bitmap));
  image.height = static_cast<int>(FreeImage_GetHeight(bitmap));
  if (image.empty()) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  const std::size_t pitch = FreeImage_GetPitch(bitmap);
  const BYTE* bits = FreeImage_GetBits(bitmap);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
    std::memcpy(image.pixels.data() + row * rowBytes, bits + row * pitch, rowBytes);
  }
  return image;
}

}  // namespace

ImageData loadImage32(const std::string& path) {
  // FreeImage counts these calls and initialises only once.
  FreeImage_Initialise(FALSE);
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return {};
  FIBITMAP* decoded = FreeImage_Load(format, path.c_str(), 0);
  if (!decoded) return {};
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(decoded);
  FreeImage_Unload(decoded);
  if (!converted) return {};
  ImageData image = copyPixels(converted);
  FreeImage_Unload(converted);
  return image;
}

}  // namespace hofwelt
