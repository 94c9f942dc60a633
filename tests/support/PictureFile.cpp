/*
 * Builds a bitmap in memory from a colour callback, asked once for each pixel, and has FreeImage
 * write it to disk in the requested format and depth.
 */
#include "tests/support/PictureFile.h"

#include <gtest/gtest.h>

#include "render/ImageFile.h"

namespace hofwelt::test {

void savePicture(const std::string& path, FREE_IMAGE_FORMAT format, int bitsPerPixel, int width,
                 int height, const std::function<Rgba(int x, int y)>& colorAt) {
  // A static FreeImage (the Windows build) has no codecs until it is initialised.
  prepareImageDecoding();
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, bitsPerPixel);
  // A failed assertion returns from this function only, so the caller's test body runs on without
  // the file.
  ASSERT_NE(bitmap, nullptr) << path;
  if (bitsPerPixel == 8) {
    // Pixels of 8 bits are palette indices; with entry n set to grey n, a red byte of 200 shows as
    // grey 200.
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int level = 0; level < 256; ++level) {
      const auto grey = static_cast<BYTE>(level);
      palette[level] = RGBQUAD{grey, grey, grey, 0};
    }
  }
  const int bytesPerPixel = bitsPerPixel / 8;
  for (int y = 0; y < height; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, y);
    for (int x = 0; x < width; ++x) {
      const Rgba pixel = colorAt(x, y);
      BYTE* target = line + x * bytesPerPixel;
      if (bytesPerPixel == 1) {
        target[0] = pixel.red;
        continue;
      }
      // FreeImage's channel offsets follow the platform's byte order.
      target[FI_RGBA_RED] = pixel.red;
      target[FI_RGBA_GREEN] = pixel.green;
      target[FI_RGBA_BLUE] = pixel.blue;
      if (bytesPerPixel == 4) target[FI_RGBA_ALPHA] = pixel.alpha;
    }
  }
  EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), 0)) << path;
  FreeImage_Unload(bitmap);
}

}  // namespace hofwelt::test
