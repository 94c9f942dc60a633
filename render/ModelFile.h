// A Wavefront model imported with Assimp for the cow and the sun: the first mesh of the
// file, kept alive as long as this object.
#pragma once

#include <memory>
#include <string>

#include <assimp/Importer.hpp>

struct aiMesh;
struct aiScene;

namespace hofwelt {

// Imports the model file as the game does, with fixed post-processing and without
// opening any other file (a material library, say); null when Assimp cannot read it.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path);

// A model file imported on its own importer, which owns the scene (null when Assimp
// could not read the file).
struct ImportedModel {
  std::unique_ptr<Assimp::Importer> importer;
  const aiScene* scene = nullptr;
};

ImportedModel importModelFile(const std::string& path);

// The same, taken from the read-ahead when it holds the file (see FileReadAhead).
ImportedModel loadModel(const std::string& path);

// Why an imported scene (null when Assimp could not read the file) gives no mesh the
// game can draw, or empty when its first mesh will do.
std::string modelSceneFault(const aiScene* scene);

class ModelFile {
 public:
  // A file that is missing, unreadable or holds no triangle mesh ends the game with a
  // message naming it: the scene cannot be built without its models.
  explicit ModelFile(const std::string& path);
  ModelFile(const ModelFile&) = delete;
  ModelFile& operator=(const ModelFile&) = delete;

  const aiMesh* firstMesh() const { return mesh; }

 private:
  ImportedModel imported;
  const aiMesh* mesh = nullptr;
};

}  // namespace hofwelt
