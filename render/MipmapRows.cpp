/*
 * Shrinks images of four bytes a pixel by averaging blocks of two by two, each level made from the
 * one before it, down to a single pixel. The row range lets a level be filled in parts, as each
 * call writes just its own target rows; addMipmapChain asks for all rows at once.
 */
#include "render/MipmapRows.h"

#include <algorithm>
#include <cstddef>

namespace hofwelt {
namespace {

constexpr int kBytesPerPixel = 4;

// Assumes rows packed without padding; the offset is computed in size_t.
const std::uint8_t* pixelAt(const std::uint8_t* image, int width, int row, int column) {
  return image + (static_cast<std::size_t>(row) * width + column) * kBytesPerPixel;
}

}  // namespace

// A side of 5 becomes 2, and a side of 1 stays 1.
int halvedSide(int side) { return std::max(1, side / 2); }

// Both row bounds are inclusive, and target is the start of the whole level, not of firstRow.
void downsampleRows(const std::uint8_t* source, int sourceWidth, int sourceHeight,
                    std::uint8_t* target, int firstRow, int lastRow) {
  const int targetWidth = halvedSide(sourceWidth);
  for (int row = firstRow; row <= lastRow; ++row) {
    // Matters for a source one pixel high, where row 0 is read twice instead of reading past the
    // end.
    const int upperRow = std::min(2 * row + 1, sourceHeight - 1);
    for (int column = 0; column < targetWidth; ++column) {
      const int rightColumn = std::min(2 * column + 1, sourceWidth - 1);
      const std::uint8_t* corners[] = {pixelAt(source, sourceWidth, 2 * row, 2 * column),
                                       pixelAt(source, sourceWidth, 2 * row, rightColumn),
                                       pixelAt(source, sourceWidth, upperRow, 2 * column),
                                       pixelAt(source, sourceWidth, upperRow, rightColumn)};
      std::uint8_t* out =
          target + (static_cast<std::size_t>(row) * targetWidth + column) * kBytesPerPixel;
      for (int channel = 0; channel < kBytesPerPixel; ++channel) {
        const int sum =
            corners[0][channel] + corners[1][channel] + corners[2][channel] + corners[3][channel];
        // Adding 2 rounds to nearest: 0, 0, 1, 1 sum to 2 and give 1. Four times 255 still gives
        // 255.
        out[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
}

void addMipmapChain(ImageData& image) {
  // A chain already present is kept, so a second call changes nothing.
  if (image.empty() || !image.smallerLevels.empty()) return;
  const std::uint8_t* source = image.pixels.data();
  int width = image.width;
  int height = image.height;
  // An 8 x 2 image gets levels of 4 x 1, 2 x 1 and 1 x 1; a 1 x 1 image gets none.
  while (width > 1 || height > 1) {
    const int smallerWidth = halvedSide(width);
    const int smallerHeight = halvedSide(height);
    std::vector<std::uint8_t>& level = image.smallerLevels.emplace_back(
        static_cast<std::size_t>(smallerWidth) * smallerHeight * kBytesPerPixel);
    downsampleRows(source, width, height, level.data(), 0, smallerHeight - 1);
    // Stays valid when the list of levels grows, since moving a vector keeps its pixel storage
    // where it is.
    source = level.data();
    width = smallerWidth;
    height = smallerHeight;
  }
}

}  // namespace hofwelt
