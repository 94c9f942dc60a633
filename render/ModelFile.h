// A Wavefront model imported with Assimp for the cow and the sun: the first mesh of the
// file, kept alive as long as this object.
#pragma once

#include <string>

#include "render/ModelImport.h"

struct aiMesh;

namespace hofwelt {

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
