#include "render/ModelLoader.h"

#include <optional>
#include <utility>

namespace hofwelt {

void readModelAhead(FileReadAhead& readAhead, const std::string& path) {
  readAhead.queue<ImportedModel>(path, "", [path] { return importModelFile(path); });
}

ImportedModel loadModel(const std::string& path) {
  std::optional<ImportedModel> readAhead = FileReadAhead::take<ImportedModel>(path, "");
  // Under Wine an import on a worker thread now and then fails to open a file that is
  // there; a model that failed ahead is imported again here, where a real fault shows
  // as it always has.
  if (readAhead && readAhead->scene != nullptr) return std::move(*readAhead);
  return importModelFile(path);
}

}  // namespace hofwelt
