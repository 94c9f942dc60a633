#include "render/FileReadAhead.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace hofwelt {
namespace {

FileReadAhead* running = nullptr;

// exit() skips the destructors of the objects on the stack, so a fatal error during
// assembly would leave the threads reading while the libraries they call are unloaded.
struct StopWorkersAtExit {
  ~StopWorkersAtExit() {
    if (running) running->stopWorkers();
  }
} stopWorkersAtExit;

template <typename Result>
Result takeFrom(std::future<Result>& underWay) {
  std::future<Result> result = std::move(underWay);
  return result.get();
}

}  // namespace

FileReadAhead::FileReadAhead(const std::vector<std::string>& modelPaths,
                             const std::vector<files::Image>& imageFiles) {
  prepareImageDecoding();
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  pool = std::make_unique<WorkerPool>(std::max(cores, 1));
  for (const std::string& path : modelPaths) {
    models[path] = pool->run<ImportedModel>([path] { return importModelFile(path); });
  }
  for (const files::Image& file : imageFiles) {
    const std::string path = file.path;
    const Mipmaps mipmaps = file.mipmaps;
    images[path] = {mipmaps,
                    pool->run<ImageData>([path, mipmaps] { return readImageFile(path, mipmaps); })};
  }
  running = this;
}

FileReadAhead::~FileReadAhead() {
  if (running == this) running = nullptr;
  stopWorkers();
}

void FileReadAhead::stopWorkers() { pool.reset(); }

std::vector<std::string> FileReadAhead::neverTaken() const {
  std::vector<std::string> paths;
  for (const auto& model : models) paths.push_back(model.first);
  for (const auto& image : images) paths.push_back(image.first);
  return paths;
}

std::optional<ImageData> FileReadAhead::takeImage(const std::string& path, Mipmaps mipmaps) {
  if (!running) return std::nullopt;
  const auto found = running->images.find(path);
  if (found == running->images.end() || found->second.mipmaps != mipmaps) {
    running->missed.push_back(path);
    return std::nullopt;
  }
  ImageData image = takeFrom(found->second.image);
  running->images.erase(found);
  return image;
}

std::optional<ImportedModel> FileReadAhead::takeModel(const std::string& path) {
  if (!running) return std::nullopt;
  const auto found = running->models.find(path);
  if (found == running->models.end()) {
    running->missed.push_back(path);
    return std::nullopt;
  }
  ImportedModel model = takeFrom(found->second);
  running->models.erase(found);
  return model;
}

ImageData loadImage(const std::string& path, Mipmaps mipmaps) {
  std::optional<ImageData> readAhead = FileReadAhead::takeImage(path, mipmaps);
  return readAhead ? std::move(*readAhead) : readImageFile(path, mipmaps);
}

ImportedModel loadModel(const std::string& path) {
  std::optional<ImportedModel> readAhead = FileReadAhead::takeModel(path);
  return readAhead ? std::move(*readAhead) : importModelFile(path);
}

}  // namespace hofwelt
