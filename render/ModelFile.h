// A Wavefront model imported with Assimp for the cow and the sun: the one owner of an
// import, whose importer keeps the scene alive as long as this object.
#pragma once

#include <memory>
#include <string>

#include <assimp/Importer.hpp>

#include "base/FileReadAhead.h"

struct aiMesh;
struct aiScene;

namespace hofwelt {

class ModelFile {
 public:
  // The model taken from the read-ahead, or imported now. A file that is missing,
  // unreadable or holds no triangle mesh ends the game with a message naming it: the
  // scene cannot be built without its models.
  explicit ModelFile(const std::string& path);

  // The mesh the game draws, of a model that the constructor above let through.
  const aiMesh* firstMesh() const;
  // Null when Assimp could not read the file.
  const aiScene* scene() const { return importedScene; }

 private:
  ModelFile() = default;
  friend ModelFile readModelFile(const std::string& path);

  std::unique_ptr<Assimp::Importer> importer;
  const aiScene* importedScene = nullptr;
};

// Imports the model now, on the caller's thread, and checks nothing: what the
// read-ahead's workers run.
ModelFile readModelFile(const std::string& path);

// Queues the model's import on the read-ahead's workers.
void readModelAhead(FileReadAhead& readAhead, const std::string& path);

// The model taken from the read-ahead when it holds it, else imported now; checks nothing.
ModelFile loadModel(const std::string& path);

}  // namespace hofwelt
