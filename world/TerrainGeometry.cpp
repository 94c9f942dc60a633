// Builds the terrain's grid, normals and strip indices from a heightmap, without OpenGL.
#include "world/TerrainGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hofwelt {

namespace {

constexpr int kBytesPerPixel = 4;

// The cast comes first so that the product is formed in size_t, not int. With 65 columns vertex
// (2, 3) is 133. Called with row = rows and column 0 it gives the number of vertices, which
// several functions below use.
std::size_t vertexIndex(int row, int column, int columns) {
  return static_cast<std::size_t>(row) * columns + column;
}

// A row holds one quad fewer than it has vertices: with 65 columns quad (1, 0) is 64. Using
// vertexIndex for quads would drift by one entry per row.
std::size_t quadIndex(int row, int column, int columns) {
  return static_cast<std::size_t>(row) * (columns - 1) + column;
}

glm::vec3 positionAt(const std::vector<float>& positions, std::size_t vertex) {
  return {positions[3 * vertex], positions[3 * vertex + 1], positions[3 * vertex + 2]};
}

// The length's square root is taken in double precision so the result does not depend
// on the float square root of the platform.
glm::vec3 normalizedPrecisely(const glm::vec3& vector) {
  // The vector must not be zero, or the division has no valid result. The grid's vectors keep to
  // this: neighbouring vertices lie one unit apart in x and z, so every face normal has a y of 1
  // before it is scaled, and sums of them point upwards too.
  const double length = std::sqrt(static_cast<double>(glm::dot(vector, vector)));
  return glm::vec3(static_cast<float>(vector.x / length), static_cast<float>(vector.y / length),
                   static_cast<float>(vector.z / length));
}

void appendVector(std::vector<float>& values, const glm::vec3& vector) {
  values.insert(values.end(), {vector.x, vector.y, vector.z});
}

// Sums the triangles around vertex (i, j) in a fixed order, so that equal grids give
// bit-identical normals.
glm::vec3 summedNeighbourNormals(const FaceNormals& faces, int i, int j, int rows, int columns) {
  // Below and above refer to row numbers, not heights. At the grid's edge the missing quads are
  // skipped, so corner (0, 0) sums two triangles and corner (0, columns - 1) just one.
  const bool hasRowBelow = i > 0;
  const bool hasRowAbove = i < rows - 1;
  const bool hasColumnLeft = j > 0;
  const bool hasColumnRight = j < columns - 1;
  glm::vec3 sum(0.0f);
  // The vertex is this quad's (i+1, j+1) corner, an end of the diagonal, so both triangles touch
  // it.
  if (hasRowBelow && hasColumnLeft) {
    const std::size_t quad = quadIndex(i - 1, j - 1, columns);
    sum += faces.lower[quad];
    sum += faces.upper[quad];
  }
  // Here the vertex is the quad's (i+1, j) corner, off the diagonal, which belongs to the lower
  // triangle alone.
  if (hasRowBelow && hasColumnRight) sum += faces.lower[quadIndex(i - 1, j, columns)];
  if (hasRowAbove && hasColumnRight) {
    const std::size_t quad = quadIndex(i, j, columns);
    sum += faces.lower[quad];
    sum += faces.upper[quad];
  }
  // Here it is the quad's (i, j+1) corner, which belongs to the upper triangle alone.
  if (hasRowAbove && hasColumnLeft) sum += faces.upper[quadIndex(i, j - 1, columns)];
  return sum;
}

// About 1.2 GB while the grid is built and 700 MB of buffers to draw; far below where a
// vertex or index count would overflow an int. The game's own map has 4225 vertices.
constexpr std::int64_t kMostVertices = std::int64_t{1} << 24;

}  // namespace

std::string heightmapFault(const ImageData& heightmap) {
  if (heightmap.empty()) return "Could not load heightmap";
  if (heightmap.width < 2 || heightmap.height < 2) return "Heightmap needs at least 2 x 2 pixels";
  // Multiplied in 64 bits, since two large int sizes could overflow before the comparison. A map
  // of 4096 x 4096 is exactly 2^24 and still passes.
  if (std::int64_t{heightmap.width} * heightmap.height > kMostVertices) {
    return "Heightmap of " + std::to_string(heightmap.width) + " x " +
           std::to_string(heightmap.height) + " pixels has more than " +
           std::to_string(kMostVertices) + " vertices";
  }
  return {};
}

// Expects an image that heightmapFault found no fault with: the pixels are read without a bounds
// check.
TerrainHeights sampleHeights(const ImageData& heightmap) {
  TerrainHeights grid;
  grid.rows = heightmap.height;
  grid.columns = heightmap.width;
  grid.heights.reserve(vertexIndex(grid.rows, 0, grid.columns));
  for (int i = 0; i < grid.rows; ++i) {
    for (int j = 0; j < grid.columns; ++j) {
      const std::uint8_t blue = heightmap.pixels[vertexIndex(i, j, grid.columns) * kBytesPerPixel];
      // With 65 rows a blue byte of 130 becomes a height of 2.0, and 255 about 3.92.
      const float height = static_cast<float>(blue) / static_cast<float>(grid.rows);
      // The minimum starts far above any possible height, so the first sample replaces it; the
      // maximum can start at 0 because no height is negative.
      grid.minimum = std::min(grid.minimum, height);
      grid.maximum = std::max(grid.maximum, height);
      grid.heights.push_back(height);
    }
  }
  return grid;
}

std::vector<float> gridPositions(const TerrainHeights& grid) {
  std::vector<float> positions;
  positions.reserve(3 * grid.heights.size());
  for (int i = 0; i < grid.rows; ++i) {
    for (int j = 0; j < grid.columns; ++j) {
      const float height = grid.heights[vertexIndex(i, j, grid.columns)];
      // Columns run along x and rows along z, one unit apart: vertex (2, 3) lies at x 2.5 and z
      // 1.5.
      appendVector(positions, glm::vec3(j - 0.5f, height, i - 0.5f));
    }
  }
  return positions;
}

std::vector<float> gridUvs(int rows, int columns) {
  std::vector<float> uvs;
  uvs.reserve(2 * vertexIndex(rows, 0, columns));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // The first coordinate follows the row, not the column. Dividing by the count leaves the
      // last row of 65 at 64/65, just short of 1.
      uvs.push_back(static_cast<float>(i) / static_cast<float>(rows));
      uvs.push_back(static_cast<float>(j) / static_cast<float>(columns));
    }
  }
  return uvs;
}

FaceNormals gridFaceNormals(const std::vector<float>& positions, int rows, int columns) {
  FaceNormals faces;
  // Gives (rows - 1) * (columns - 1), which is 4096 quads for 65 x 65 vertices.
  const std::size_t quadCount = quadIndex(rows - 1, 0, columns);
  faces.lower.reserve(quadCount);
  faces.upper.reserve(quadCount);
  for (int i = 0; i < rows - 1; ++i) {
    for (int j = 0; j < columns - 1; ++j) {
      const glm::vec3 p00 = positionAt(positions, vertexIndex(i, j, columns));
      const glm::vec3 p01 = positionAt(positions, vertexIndex(i, j + 1, columns));
      const glm::vec3 p10 = positionAt(positions, vertexIndex(i + 1, j, columns));
      const glm::vec3 p11 = positionAt(positions, vertexIndex(i + 1, j + 1, columns));
      // The order of the edges decides the side the normal points to. Both products come out with
      // a y of +1, so swapping the operands of one would turn its normals into the ground.
      faces.lower.push_back(normalizedPrecisely(glm::cross(p00 - p10, p10 - p11)));
      faces.upper.push_back(normalizedPrecisely(glm::cross(p11 - p01, p01 - p00)));
    }
  }
  return faces;
}

// The faces must come from a grid of the same size, because their entries are found by rows and
// columns alone.
std::vector<float> gridVertexNormals(const FaceNormals& faces, int rows, int columns) {
  std::vector<float> normals;
  normals.reserve(3 * vertexIndex(rows, 0, columns));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      appendVector(normals,
                   normalizedPrecisely(summedNeighbourNormals(faces, i, j, rows, columns)));
    }
  }
  return normals;
}

std::uint32_t gridRestartIndex(int rows, int columns) {
  // For 65 x 65 vertices this is 4225, while the last vertex is 4224, so no vertex can be mistaken
  // for the separator.
  return static_cast<std::uint32_t>(vertexIndex(rows, 0, columns));
}

std::vector<std::uint32_t> gridStripIndices(int rows, int columns) {
  std::vector<std::uint32_t> indices;
  // Two indices per column and one separator for each pair of rows: 131 * 64 = 8384 for a grid of
  // 65 x 65.
  indices.reserve(static_cast<std::size_t>(2 * columns + 1) * (rows - 1));
  for (int i = 0; i < rows - 1; ++i) {
    for (int j = 0; j < columns; ++j) {
      // The vertex of row i + 1 goes first: with 65 columns the first strip starts 65, 0, 66, 1.
      // Its triangles then share the (i, j)-(i+1, j+1) diagonal that the face normals assume;
      // starting with row i would split the quads the other way and reverse their winding.
      indices.push_back(static_cast<std::uint32_t>(vertexIndex(i + 1, j, columns)));
      indices.push_back(static_cast<std::uint32_t>(vertexIndex(i, j, columns)));
    }
    indices.push_back(gridRestartIndex(rows, columns));
  }
  return indices;
}

TerrainArrays buildTerrainArrays(const TerrainHeights& grid) {
  TerrainArrays arrays;
  arrays.positions = gridPositions(grid);
  arrays.uvs = gridUvs(grid.rows, grid.columns);
  // Needs the positions filled in above, since the face normals are computed from them.
  arrays.normals = gridVertexNormals(gridFaceNormals(arrays.positions, grid.rows, grid.columns),
                                     grid.rows, grid.columns);
  arrays.indices = gridStripIndices(grid.rows, grid.columns);
  return arrays;
}

glm::vec3 terrainTranslation(int rows, int columns) {
  // The halves are taken in int before the conversion: 65 columns move the grid by -32, not -32.5.
  return glm::vec3(static_cast<float>(-(columns / 2)), -2.5f, static_cast<float>(-(rows / 2)));
}

}  // namespace hofwelt
