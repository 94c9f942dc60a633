// Arbitrary image files decoded as the game decodes its pictures, and the heightmaps it
// accepts turned into the terrain's grid, normals and strip indices.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/ImageFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "world/TerrainGeometry.h"

namespace {

using hofwelt::ImageData;
using hofwelt::fuzz::require;

// A few bytes of a compressed file may claim millions of pixels. The game takes those,
// but decoding them and building their grid takes longer than a fuzzing run allows.
constexpr std::uint64_t kMostPixels = 1 << 18;

bool claimsTooManyPixels(const std::uint8_t* data, std::size_t size) {
  const hofwelt::ImageSize claimed = hofwelt::claimedImageSize(data, size);
  return std::uint64_t{claimed.width} * claimed.height > kMostPixels;
}

void checkImage(const ImageData& image) {
  if (image.empty()) {
    require(image.pixels.empty(), "an empty image carries no pixels");
    return;
  }
  require(image.pixels.size() == std::size_t{4} * image.width * image.height,
          "four bytes per pixel, rows tightly packed");
}

void checkHeights(const hofwelt::TerrainHeights& grid) {
  require(grid.heights.size() == std::size_t{1} * grid.rows * grid.columns, "one height per pixel");
  const float highest = 255.0f / static_cast<float>(grid.rows);
  for (float height : grid.heights) {
    require(height >= grid.minimum && height <= grid.maximum && height <= highest,
            "heights lie between the extremes, at most 255 / rows");
  }
}

void checkArrays(const hofwelt::TerrainArrays& arrays, int rows, int columns) {
  const std::size_t vertices = std::size_t{1} * rows * columns;
  require(arrays.positions.size() == 3 * vertices && arrays.normals.size() == 3 * vertices &&
              arrays.uvs.size() == 2 * vertices,
          "one position, normal and uv per vertex");
  require(arrays.indices.size() == (2 * std::size_t{1} * columns + 1) * (rows - 1),
          "one strip of two indices per column for each pair of rows");
  const std::uint32_t restart = hofwelt::gridRestartIndex(rows, columns);
  for (std::uint32_t index : arrays.indices) {
    require(index <= restart, "indices name vertices or restart the strip");
  }
  for (std::size_t vertex = 0; vertex < vertices; ++vertex) {
    const float* normal = arrays.normals.data() + 3 * vertex;
    const float length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    require(std::fabs(length - 1.0f) < 1e-4f && normal[1] > 0.0f,
            "every vertex normal is a unit vector pointing up");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (claimsTooManyPixels(data, size)) return 0;
  const ImageData image = hofwelt::decodeImage32(data, size);
  checkImage(image);
  if (!hofwelt::heightmapFault(image).empty()) return 0;
  const hofwelt::TerrainHeights grid = hofwelt::sampleHeights(image);
  checkHeights(grid);
  checkArrays(hofwelt::buildTerrainArrays(grid), grid.rows, grid.columns);
  return 0;
}
