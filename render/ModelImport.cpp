// Imports the game's models and finds the files the meshes cannot be built from.
#include "render/ModelImport.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include <assimp/DefaultIOSystem.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "render/MeshGeometry.h"

namespace hofwelt {

namespace {

// Tangent space, triangulation, generated normals and uvs, sorted by primitive type; no
// vertices are joined, so the meshes keep one vertex per face corner.
constexpr unsigned kImportFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                  aiProcess_GenNormals | aiProcess_SortByPType |
                                  aiProcess_GenUVCoords;
static_assert(kImportFlags == 0x48029, "the models are imported with fixed flags");

// Opens the model file alone, and only as a regular file. The game gives its meshes
// their textures itself, so a model's material library is never read: it could name any
// file, and Assimp leaks the stream of a directory. A named pipe in the model's place
// would block for ever.
class ModelFileOnly : public Assimp::DefaultIOSystem {
 public:
  explicit ModelFileOnly(std::string path) : path(std::move(path)) {}

  bool Exists(const char* file) const override {
    std::error_code error;
    return path == file && std::filesystem::is_regular_file(path, error);
  }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    return Exists(file) ? DefaultIOSystem::Open(file, mode) : nullptr;
  }

 private:
  std::string path;
};

// Points and lines cannot be drawn as triangles, and lighting needs the normals.
bool isTriangleMesh(const aiMesh* mesh) {
  return mesh != nullptr && mesh->mNumFaces > 0 && mesh->mNormals != nullptr &&
         mesh->mPrimitiveTypes == aiPrimitiveType_TRIANGLE;
}

}  // namespace

// Assimp copies the path of the file it opens into a buffer of the library's own that
// every importer shares (ThreadSanitizer caught two start-up workers writing and reading
// it at once, which can open the wrong file), so imports take turns.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path) {
  static std::mutex importTurn;
  const std::lock_guard<std::mutex> turn(importTurn);
  importer.SetIOHandler(new ModelFileOnly(path));
  return importer.ReadFile(path, kImportFlags);
}

std::string modelSceneFault(const aiScene* scene) {
  if (scene == nullptr) return "Could not load model";
  if (scene->mNumMeshes == 0 || !isTriangleMesh(scene->mMeshes[0])) {
    return "Model holds no triangle mesh";
  }
  // The primitive types are the importer's claim; a truncated file can leave shorter
  // faces in a mesh that claims to hold triangles only.
  return meshGeometryFault(*scene->mMeshes[0]);
}

}  // namespace hofwelt
