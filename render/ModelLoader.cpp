/*
 * Runs the same import either ahead of time or on demand.
 */
#include "render/ModelLoader.h"

#include <optional>
#include <utility>

namespace hofwelt {

void readModelAhead(FileReadAhead& readAhead, const std::string& path) {
  // Captured by copy, the path outlives the caller's string.
  readAhead.queue<ImportedModel>(path, "", [path] { return importModelFile(path); });
}

ImportedModel loadModel(const std::string& path) {
  std::optional<ImportedModel> readAhead = FileReadAhead::take<ImportedModel>(path, "");
  return readAhead ? std::move(*readAhead) : importModelFile(path);
}

}  // namespace hofwelt
