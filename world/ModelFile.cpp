// Imports the game's models and refuses files the meshes cannot be built from.
#include "world/ModelFile.h"

#include <cstdio>

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "app/Fatal.h"

namespace hofwelt {

namespace {

// Tangent space, triangulation, generated normals and uvs, sorted by primitive type.
constexpr unsigned kImportFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate |
                                  aiProcess_GenNormals | aiProcess_SortByPType |
                                  aiProcess_GenUVCoords;
static_assert(kImportFlags == 0x48029, "the models are imported with fixed flags");

// The mesh is read three corners per face with normals, so a mesh of points or lines
// would be read past its ends.
bool isTriangleMesh(const aiMesh* mesh) {
  return mesh != nullptr && mesh->mNumFaces > 0 && mesh->mNormals != nullptr &&
         mesh->mPrimitiveTypes == aiPrimitiveType_TRIANGLE;
}

}  // namespace

ModelFile::ModelFile(const std::string& path) {
  const aiScene* scene = importer.ReadFile(path, kImportFlags);
  if (scene == nullptr) fatalError(stderr, "Could not load model: " + path + "\n");
  if (scene->mNumMeshes == 0 || !isTriangleMesh(scene->mMeshes[0])) {
    fatalError(stderr, "Model holds no triangle mesh: " + path + "\n");
  }
  mesh = scene->mMeshes[0];
}

}  // namespace hofwelt
