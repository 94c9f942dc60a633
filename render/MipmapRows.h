// Mipmap levels built on the CPU, row by row, so that a small change to an image only
// rebuilds the rows of each smaller level that it reaches.
#pragma once

#include <cstdint>

#include "render/ImageData.h"

namespace hofwelt {

// Fills rows firstRow .. lastRow of `target`, the next smaller level of `source`
// (max(1, width / 2) by max(1, height / 2) pixels of 4 bytes), with the rounded mean of
// the 2 x 2 source pixels under each target pixel. A source row or column beyond the
// last (a level 1 pixel wide or high) repeats the last one.
void downsampleRows(const std::uint8_t* source, int sourceWidth, int sourceHeight,
                    std::uint8_t* target, int firstRow, int lastRow);

// The width or height of the next smaller level.
int halvedSide(int side);

// Builds the image's smallerLevels, each from the one above it, unless they are built
// already or the image is empty. A 1 x 1 image has none.
void addMipmapChain(ImageData& image);

}  // namespace hofwelt
