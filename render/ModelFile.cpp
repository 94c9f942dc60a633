// Refuses the model files the meshes cannot be built from.
#include "render/ModelFile.h"

#include <cstdio>

#include <assimp/scene.h>

#include "base/Fatal.h"
#include "render/ModelLoader.h"

namespace hofwelt {

ModelFile::ModelFile(const std::string& path) : imported(loadModel(path)) {
  const std::string fault = modelSceneFault(imported.scene);
  if (!fault.empty()) fatalError(stderr, fault + ": " + path + "\n");
  mesh = imported.scene->mMeshes[0];
}

}  // namespace hofwelt
