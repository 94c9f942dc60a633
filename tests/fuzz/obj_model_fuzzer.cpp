// Arbitrary Wavefront files imported as the game imports its models, and the meshes it
// accepts laid out per face corner, joined into distinct vertices and searched for points.
#include <assimp/scene.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/MeshGeometry.h"
#include "render/ModelImport.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using hofwelt::MeshGeometry;
using hofwelt::fuzz::require;

// The game reads its models from files, by name; each input is written to the same one.
class ModelFileOnDisk {
 public:
  ModelFileOnDisk()
      : path((std::filesystem::temp_directory_path() /
              ("hofwelt-fuzz-model-" + std::to_string(getpid()) + ".obj"))
                 .string()) {}
  ~ModelFileOnDisk() { std::filesystem::remove(path); }

  const std::string& holding(const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

 private:
  std::string path;
};

void checkLayout(const aiMesh& mesh, const MeshGeometry& geometry) {
  const std::size_t corners = 3 * static_cast<std::size_t>(mesh.mNumFaces);
  require(static_cast<std::size_t>(geometry.vertexCount) == corners, "one vertex per face corner");
  require(geometry.positions.size() == 3 * corners && geometry.normals.size() == 3 * corners &&
              geometry.uvs.size() == 2 * corners && geometry.indices.size() == corners,
          "every array holds one entry per corner");
  for (std::uint32_t index : geometry.indices) {
    require(index < mesh.mNumVertices, "indices name the model's own vertices");
  }
}

bool sameFloats(const std::vector<float>& a, std::size_t aFirst, const std::vector<float>& b,
                std::size_t bFirst, std::size_t count) {
  return std::memcmp(a.data() + aFirst, b.data() + bFirst, count * sizeof(float)) == 0;
}

// Every corner drawn through its index is the corner itself, bit for bit.
void checkJoinedVertices(const MeshGeometry& corners, const MeshGeometry& joined) {
  const auto cornerCount = static_cast<std::size_t>(corners.vertexCount);
  const auto vertexCount = static_cast<std::size_t>(joined.vertexCount);
  require(joined.indices.size() == cornerCount, "one index per corner");
  require(vertexCount <= cornerCount && joined.positions.size() == 3 * vertexCount &&
              joined.normals.size() == 3 * vertexCount && joined.uvs.size() == 2 * vertexCount,
          "every array holds one entry per distinct vertex");
  for (std::size_t corner = 0; corner < cornerCount; ++corner) {
    const std::size_t vertex = joined.indices[corner];
    require(vertex < vertexCount, "indices name a joined vertex");
    require(sameFloats(corners.positions, 3 * corner, joined.positions, 3 * vertex, 3) &&
                sameFloats(corners.normals, 3 * corner, joined.normals, 3 * vertex, 3) &&
                sameFloats(corners.uvs, 2 * corner, joined.uvs, 2 * vertex, 2),
            "a corner's vertex is the corner");
  }
}

// A corner of a triangle cuts it into two empty triangles and itself, so it lies on the
// mesh whenever the triangle's area is a number.
void checkFirstCornerIsOnTheMesh(const MeshGeometry& geometry) {
  const float* corners = geometry.positions.data();
  const glm::vec3 a(corners[0], corners[1], corners[2]);
  const glm::vec3 b(corners[3], corners[4], corners[5]);
  const glm::vec3 c(corners[6], corners[7], corners[8]);
  if (!std::isfinite(glm::length(glm::cross(b - a, c - a)))) return;
  require(hofwelt::trianglesContainPoint(geometry.positions, geometry.vertexCount, a) == 1,
          "a triangle's corner lies on the mesh");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ModelFileOnDisk modelFile;
  Assimp::Importer importer;
  const aiScene* scene = hofwelt::importModel(importer, modelFile.holding(data, size));
  if (!hofwelt::modelSceneFault(scene).empty()) return 0;
  const aiMesh& mesh = *scene->mMeshes[0];
  const MeshGeometry geometry = hofwelt::buildMeshGeometry(mesh);
  checkLayout(mesh, geometry);
  checkJoinedVertices(geometry, hofwelt::joinEqualCorners(geometry));
  checkFirstCornerIsOnTheMesh(geometry);
  return 0;
}
