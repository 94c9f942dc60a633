// The water jet's patch: its centre on the mask and its random pattern of pixels.
#include "world/MaskPatch.h"

#include <cmath>
#include <random>

namespace hofwelt {

namespace {

constexpr int kHalfPatch = kPatchSize / 2;

// Far enough outside any mask that no pixel of the patch lands in it, and small enough
// that the patch's own row and column sums cannot overflow.
constexpr double kFarOutside = 1 << 20;

// Hit points far outside the terrain (or not numbers at all) would overflow the
// conversion to int; they clear nothing anyway.
int truncatedCell(double value) {
  if (!(std::abs(value) < kFarOutside)) return static_cast<int>(kFarOutside);
  return static_cast<int>(std::trunc(value));
}

bool isInside(int row, int column, int maskRows, int maskColumns) {
  return row >= 0 && row < maskRows && column >= 0 && column < maskColumns;
}

}  // namespace

MaskCell patchCentre(float localX, float localZ, int terrainColumns, int maskRows,
                     int maskColumns) {
  const double scale = static_cast<float>(terrainColumns) / 100.0;
  const float rowsPerUnit = static_cast<float>(maskRows / 100);
  const float columnsPerUnit = static_cast<float>(maskColumns / 100);
  return MaskCell{truncatedCell(localX / scale * rowsPerUnit),
                  truncatedCell(localZ / scale * columnsPerUnit)};
}

PatchPattern patchPattern(unsigned seed) {
  // A generator of its own: reseeding the C library's would also restart the
  // sequence that the water particles draw from.
  std::minstd_rand generator(seed);
  PatchPattern pattern{};
  for (bool& cleared : pattern) {
    const auto k = generator() % 10;
    cleared = k != 3 && k != 7;
  }
  return pattern;
}

std::vector<MaskCell> patchCellsToClear(const MaskCell& centre, const PatchPattern& pattern,
                                        int maskRows, int maskColumns) {
  std::vector<MaskCell> cells;
  for (int patchRow = 0; patchRow < kPatchSize; ++patchRow) {
    for (int patchColumn = 0; patchColumn < kPatchSize; ++patchColumn) {
      const MaskCell cell{centre.row - kHalfPatch + patchRow,
                          centre.column - kHalfPatch + patchColumn};
      if (pattern[patchRow * kPatchSize + patchColumn] &&
          isInside(cell.row, cell.column, maskRows, maskColumns)) {
        cells.push_back(cell);
      }
    }
  }
  return cells;
}

}  // namespace hofwelt
