// The CPU side of a mesh: vertex data laid out per face corner from an imported model,
// the same joined into distinct vertices for the GPU, and the test whether a point lies
// on one of the mesh's triangles.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct aiMesh;

namespace hofwelt {

struct MeshGeometry {
  std::vector<float> positions;        // 3 per vertex
  std::vector<float> normals;          // 3 per vertex
  std::vector<float> uvs;              // 2 per vertex; zeros when the model has none
  std::vector<std::uint32_t> indices;  // one per corner
  int vertexCount = 0;                 // vertices in the arrays above
};

// Why the mesh cannot be laid out by buildMeshGeometry, naming the mesh: a face that is
// not a triangle, a face naming a vertex the model lacks, or more corners than a draw
// call counts. Empty when it can.
std::string meshGeometryFault(const aiMesh& modelMesh);

// One vertex per face corner in face order; each index is the model's own vertex number
// for that corner. A mesh with a fault (see above) is fatal.
MeshGeometry buildMeshGeometry(const aiMesh& modelMesh);

// Each distinct vertex of `corners` (laid out one per corner, as buildMeshGeometry does)
// once, in the order the corners first use it, and one index per corner naming it.
// Vertices are the same when position, normal and uv agree bit for bit, so the driver
// shades each once and gets exactly the input it would get per corner.
MeshGeometry joinEqualCorners(const MeshGeometry& corners);

// 1 when the point lies, within an area tolerance of 0.03, on one of the first
// indexCount / 3 triangles stored nine floats each in `positions`, else 0. Triangles
// beyond the end of `positions` are not looked at.
int trianglesContainPoint(const std::vector<float>& positions, int indexCount,
                          const glm::vec3& point);

}  // namespace hofwelt
