/*
 * Lays a model's faces out as flat arrays with one vertex per corner, folds equal corners together
 * for upload, and tests points against the triangles. The whole mesh is checked for faults before
 * any corner is copied, which lets the copying index the model's arrays without checks of its own.
 * Joining and the point test both rely on the per-corner layout, where corner i starts at float 3i
 * of the positions and normals and 2i of the uvs. The functions share no state and pass everything
 * through MeshGeometry or plain arrays.
 */
#include "render/MeshGeometry.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "base/Fatal.h"

namespace hofwelt {
namespace {

// An area, not a distance: the smaller the triangle, the farther off it a point may lie and still
// count.
constexpr double kContainsTolerance = 0.03;

// Corners are counted in an int, and a draw call takes their number as a GLsizei.
constexpr std::uint64_t kMostFaces = std::numeric_limits<int>::max() / 3;

// Returns the end of a sentence that meshGeometryFault begins with the mesh's name, or an empty
// string for a good face. The corner count is tested first, so that three indices exist to be
// read.
std::string faceFault(const aiMesh& modelMesh, const aiFace& face) {
  if (face.mNumIndices != 3) {
    return "has a face with " + std::to_string(face.mNumIndices) +
           " corners; only triangles can be drawn";
  }
  for (unsigned corner = 0; corner < 3; ++corner) {
    if (face.mIndices[corner] >= modelMesh.mNumVertices) {
      return "has a face naming vertex " + std::to_string(face.mIndices[corner]) + " of only " +
             std::to_string(modelMesh.mNumVertices);
    }
  }
  return {};
}

std::string unnamedMeshFault(const aiMesh& modelMesh) {
  // At most 715827882 faces pass, which makes 2147483646 corners, still within an int.
  if (modelMesh.mNumFaces > kMostFaces) {
    return "has " + std::to_string(modelMesh.mNumFaces) + " faces, more than can be drawn";
  }
  for (unsigned faceIndex = 0; faceIndex < modelMesh.mNumFaces; ++faceIndex) {
    std::string fault = faceFault(modelMesh, modelMesh.mFaces[faceIndex]);
    if (!fault.empty()) return fault;
  }
  return {};
}

// Each call adds three position floats, three normal floats, two uv floats and one index, so the
// arrays stay in step. The vertex number must already have been checked against the model.
void appendCorner(const aiMesh& modelMesh, unsigned vertex, MeshGeometry& geometry) {
  // Just the first uv set is used, and of it the first two coordinates.
  const aiVector3D* uvChannel = modelMesh.mTextureCoords[0];
  if (uvChannel) {
    geometry.uvs.push_back(uvChannel[vertex].x);
    geometry.uvs.push_back(uvChannel[vertex].y);
  } else {
    // Zeros hold the place, or later corners would read the wrong uvs.
    geometry.uvs.insert(geometry.uvs.end(), 2, 0.0f);
  }
  // A model without normals gets zero vectors.
  const aiVector3D normal = modelMesh.mNormals ? modelMesh.mNormals[vertex] : aiVector3D();
  geometry.normals.insert(geometry.normals.end(), {normal.x, normal.y, normal.z});
  const aiVector3D& position = modelMesh.mVertices[vertex];
  geometry.positions.insert(geometry.positions.end(), {position.x, position.y, position.z});
  geometry.indices.push_back(vertex);
}

// A vertex's position, normal and uv as bits: -0 and 0 stay apart, as they do for the
// driver.
using VertexBits = std::array<std::uint32_t, 8>;

// Equal hashes do no harm, since the map compares all eight words as well. The running hash is
// shifted into each step, so the order of the words counts.
struct VertexBitsHash {
  std::size_t operator()(const VertexBits& bits) const {
    std::size_t hash = 0;
    for (const std::uint32_t word : bits) hash ^= word + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    return hash;
  }
};

// Words 0 to 2 hold the position, 3 to 5 the normal and 6 to 7 the uv. Corner 2, for example,
// reads positions 6 to 8 and uvs 4 to 5.
VertexBits cornerBits(const MeshGeometry& corners, std::size_t corner) {
  VertexBits bits;
  std::memcpy(bits.data(), corners.positions.data() + 3 * corner, 3 * sizeof(float));
  std::memcpy(bits.data() + 3, corners.normals.data() + 3 * corner, 3 * sizeof(float));
  std::memcpy(bits.data() + 6, corners.uvs.data() + 2 * corner, 2 * sizeof(float));
  return bits;
}

// The two vectors must be different ones, since growing the target could invalidate the iterators
// into the source.
void appendFloats(const std::vector<float>& from, std::size_t corner, std::size_t width,
                  std::vector<float>& to) {
  const auto first = from.begin() + static_cast<std::ptrdiff_t>(width * corner);
  to.insert(to.end(), first, first + static_cast<std::ptrdiff_t>(width));
}

// Adds no index: that is due for every corner, this only for a new vertex.
void appendVertexOf(const MeshGeometry& corners, std::size_t corner, MeshGeometry& vertices) {
  appendFloats(corners.positions, corner, 3, vertices.positions);
  appendFloats(corners.normals, corner, 3, vertices.normals);
  appendFloats(corners.uvs, corner, 2, vertices.uvs);
}

// Half the length of the cross product, the length's square root taken in double.
float triangleArea(const glm::vec3& u, const glm::vec3& v, const glm::vec3& w) {
  const glm::vec3 cross = glm::cross(v - u, w - u);
  const float squaredLength = cross.x * cross.x + cross.y * cross.y + cross.z * cross.z;
  // Legs of 3 and 4 at a right angle give a squared length of 144, a root of 12 and an area of 6.
  return static_cast<float>(0.5 * std::sqrt(static_cast<double>(squaredLength)));
}

// The three areas a point cuts a triangle into add up to the whole only when the point
// lies on it.
bool triangleContains(const float* corners, const glm::vec3& point) {
  const glm::vec3 a(corners[0], corners[1], corners[2]);
  const glm::vec3 b(corners[3], corners[4], corners[5]);
  const glm::vec3 c(corners[6], corners[7], corners[8]);
  // For corners (0,0,0), (1,0,0) and (0,1,0) the whole is 0.5. The point (0.25,0.25,0) cuts it
  // into 0.125, 0.125 and 0.25, an excess of 0. The point (1,1,0) gives three areas of 0.5, an
  // excess of 1, and is outside.
  const float excess = std::fabs(triangleArea(point, a, c) + triangleArea(point, a, b) +
                                 triangleArea(point, b, c) - triangleArea(a, b, c));
  return static_cast<double>(excess) < kContainsTolerance;
}

}  // namespace

std::string meshGeometryFault(const aiMesh& modelMesh) {
  const std::string fault = unnamedMeshFault(modelMesh);
  // Passed on without the name, because callers take an empty string to mean the mesh is good.
  if (fault.empty()) return fault;
  return "Model mesh \"" + std::string(modelMesh.mName.C_Str()) + "\" " + fault;
}

MeshGeometry buildMeshGeometry(const aiMesh& modelMesh) {
  const std::string fault = meshGeometryFault(modelMesh);
  if (!fault.empty()) fatalError(stderr, fault + "\n");
  MeshGeometry geometry;
  // The fault check above has bounded the face count, so the product fits an int. Two faces give 6
  // vertices, 18 position floats and 12 uv floats.
  geometry.vertexCount = static_cast<int>(3 * modelMesh.mNumFaces);
  const std::size_t vertexCount = static_cast<std::size_t>(geometry.vertexCount);
  geometry.positions.reserve(3 * vertexCount);
  geometry.normals.reserve(3 * vertexCount);
  geometry.uvs.reserve(2 * vertexCount);
  geometry.indices.reserve(vertexCount);
  for (unsigned faceIndex = 0; faceIndex < modelMesh.mNumFaces; ++faceIndex) {
    const aiFace& face = modelMesh.mFaces[faceIndex];
    for (unsigned corner = 0; corner < 3; ++corner) {
      appendCorner(modelMesh, face.mIndices[corner], geometry);
    }
  }
  return geometry;
}

// Corners A B C and C B D become the four vertices A B C D with indices 0 1 2 2 1 3. The indices
// in the input are not read.
MeshGeometry joinEqualCorners(const MeshGeometry& corners) {
  const auto cornerCount = static_cast<std::size_t>(std::max(corners.vertexCount, 0));
  std::unordered_map<VertexBits, std::uint32_t, VertexBitsHash> vertexOf;
  vertexOf.reserve(cornerCount);
  MeshGeometry vertices;
  vertices.indices.reserve(cornerCount);
  for (std::size_t corner = 0; corner < cornerCount; ++corner) {
    // Taken before the insertion, so it equals the number of vertices already written, which is
    // the place a new one will get.
    const auto next = static_cast<std::uint32_t>(vertexOf.size());
    // When the vertex is already known, the map keeps the number it got first and `next` goes
    // unused.
    const auto [entry, isNew] = vertexOf.try_emplace(cornerBits(corners, corner), next);
    if (isNew) appendVertexOf(corners, corner, vertices);
    vertices.indices.push_back(entry->second);
  }
  vertices.vertexCount = static_cast<int>(vertexOf.size());
  return vertices;
}

int trianglesContainPoint(const std::vector<float>& positions, int indexCount,
                          const glm::vec3& point) {
  // Both limits round down: 7 indices make 2 triangles, and 9 position floats allow just one. A
  // negative count or empty positions give none, and the answer is 0.
  const std::size_t triangles =
      std::min(static_cast<std::size_t>(std::max(indexCount, 0) / 3), positions.size() / 9);
  for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
    if (triangleContains(positions.data() + 9 * triangle, point)) return 1;
  }
  return 0;
}

}  // namespace hofwelt
