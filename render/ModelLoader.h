// The game's models imported ahead on the start-up workers, and taken from there by the
// objects built from them.
#pragma once

#include <string>

#include "base/FileReadAhead.h"
#include "render/ModelImport.h"

namespace hofwelt {

// Queues the model's import on the read-ahead's workers.
void readModelAhead(FileReadAhead& readAhead, const std::string& path);

// The model taken from the read-ahead when it holds it, else imported now.
ImportedModel loadModel(const std::string& path);

}  // namespace hofwelt
