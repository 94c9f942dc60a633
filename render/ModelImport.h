// Wavefront models imported with Assimp as the game imports them, and the faults that
// keep a model from becoming a mesh.
#pragma once

#include <string>

#include <assimp/Importer.hpp>

struct aiScene;

namespace hofwelt {

// Imports the model file as the game does, with fixed post-processing and without
// opening any other file (a material library, say); null when Assimp cannot read it.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path);

// Why an imported scene (null when Assimp could not read the file) gives no mesh the
// game can draw, or empty when its first mesh will do.
std::string modelSceneFault(const aiScene* scene);

}  // namespace hofwelt
