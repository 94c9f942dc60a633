/*
 * Imports a model on a worker or on demand and leaves judging it to the public constructor, so a
 * bad file read ahead is reported only when an object is built from it.
 */
#include "render/ModelFile.h"

#include <cstdio>
#include <optional>
#include <utility>

#include <assimp/scene.h>

#include "base/Fatal.h"
#include "render/ModelImport.h"

namespace hofwelt {

ModelFile::ModelFile(const std::string& path) : ModelFile(loadModel(path)) {
  const std::string fault = modelSceneFault(importedScene);
  if (!fault.empty()) fatalError(stderr, fault + ": " + path + "\n");
}

const aiMesh* ModelFile::firstMesh() const { return importedScene->mMeshes[0]; }

ModelFile readModelFile(const std::string& path) {
  ModelFile model;
  // On the heap, so importedScene, which the importer owns, stays valid when the ModelFile is
  // moved.
  model.importer = std::make_unique<Assimp::Importer>();
  model.importedScene = importModel(*model.importer, path);
  return model;
}

void readModelAhead(FileReadAhead& readAhead, const std::string& path) {
  // The path is captured by copy because the job may run after the caller's string is gone.
  readAhead.queue<ModelFile>(path, "", [path] { return readModelFile(path); });
}

ModelFile loadModel(const std::string& path) {
  std::optional<ModelFile> readAhead = FileReadAhead::take<ModelFile>(path, "");
  return readAhead ? std::move(*readAhead) : readModelFile(path);
}

}  // namespace hofwelt
