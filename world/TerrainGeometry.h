// The terrain's grid as plain data: heights sampled from a heightmap, vertex positions,
// texture coordinates, normals and the triangle-strip indices the mesh is drawn with.
// Grid vertex (i, j) lies in row i (along z) and column j (along x), index i * columns + j.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/ImageFile.h"

namespace hofwelt {

// One height per grid vertex, row by row, with the extremes the height field is built on.
struct TerrainHeights {
  int rows = 0;
  int columns = 0;
  std::vector<float> heights;
  float minimum = 2147483648.0f;
  float maximum = 0.0f;
};

// The two triangles of each quad (i, j), split along its (i, j)-(i+1, j+1) diagonal;
// quad (i, j) is entry i * (columns - 1) + j.
struct FaceNormals {
  std::vector<glm::vec3> lower;  // (i, j), (i+1, j), (i+1, j+1)
  std::vector<glm::vec3> upper;  // (i, j), (i+1, j+1), (i, j+1)
};

// What the terrain mesh is built from: 3 floats per position and normal, 2 per uv.
struct TerrainArrays {
  std::vector<float> positions;
  std::vector<float> uvs;
  std::vector<float> normals;
  std::vector<std::uint32_t> indices;
};

// Why a decoded heightmap gives no terrain, or empty when it does: it did not decode,
// has fewer than two rows or columns to span a strip, or more vertices (2^24) than the
// grid can be built from in reasonable memory.
std::string heightmapFault(const ImageData& heightmap);

// Grid row i is pixel row i of the image (the bottom line of the picture); a height is
// the pixel's first (blue) byte divided by the number of rows, so taller maps are flatter.
TerrainHeights sampleHeights(const ImageData& heightmap);

// Vertex (i, j) at (j - 0.5, height, i - 0.5).
std::vector<float> gridPositions(const TerrainHeights& grid);

// Vertex (i, j) gets (i / rows, j / columns): the texture is stretched once over the grid.
std::vector<float> gridUvs(int rows, int columns);

FaceNormals gridFaceNormals(const std::vector<float>& positions, int rows, int columns);

// The normalised sum of the normals of the up to six triangles that share each vertex.
std::vector<float> gridVertexNormals(const FaceNormals& faces, int rows, int columns);

// One strip per pair of rows, each ended by the restart index.
std::vector<std::uint32_t> gridStripIndices(int rows, int columns);

// One past the last vertex index.
std::uint32_t gridRestartIndex(int rows, int columns);

TerrainArrays buildTerrainArrays(const TerrainHeights& grid);

// Where the drawn grid is moved to: half the grid (integer halves) towards -x and -z,
// and 2.5 units down.
glm::vec3 terrainTranslation(int rows, int columns);

}  // namespace hofwelt
