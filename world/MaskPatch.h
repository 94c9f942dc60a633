// Where the water jet clears the terrain's alpha mask and which pixels of the 14 x 14
// patch it clears, as plain data.
#pragma once

#include <array>
#include <vector>

namespace hofwelt {

constexpr int kPatchSize = 14;

struct MaskCell {
  int row = 0;
  int column = 0;
};

// true: the pixel is made transparent. Row-major over the patch's rows and columns.
using PatchPattern = std::array<bool, kPatchSize * kPatchSize>;

// The mask pixel under a point of the terrain mesh's model space: terrain-local x picks
// the row and z the column, as in the terrain's texture coordinates.
MaskCell patchCentre(float localX, float localZ, int terrainColumns, int maskRows, int maskColumns);

// About four pixels in five are cleared. The same seed gives the same pattern.
PatchPattern patchPattern(unsigned seed);

// The pixels of the patch around `centre` that the pattern clears and that lie inside
// the mask; the rest of the patch is dropped rather than wrapped or clamped.
std::vector<MaskCell> patchCellsToClear(const MaskCell& centre, const PatchPattern& pattern,
                                        int maskRows, int maskColumns);

}  // namespace hofwelt
