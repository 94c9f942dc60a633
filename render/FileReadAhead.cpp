/*
 * Reads files on a worker pool and hands each result to the loader that asks for it. The
 * constructor queues one job per path and keeps its future in a map under that path. The static
 * take functions reach those maps through one file-wide pointer, wait for the future and erase the
 * entry. The load functions return that result or, when there is none, read the file on the
 * calling thread.
 */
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

// Moving the future out leaves the map entry without a result; get() then blocks until the job
// ends and rethrows an exception stored by it.
template <typename Result>
Result takeFrom(std::future<Result>& underWay) {
  std::future<Result> result = std::move(underWay);
  return result.get();
}

}  // namespace

FileReadAhead::FileReadAhead(const std::vector<std::string>& modelPaths,
                             const std::vector<files::Image>& imageFiles,
                             const std::vector<std::string>& soundPaths) {
  prepareImageDecoding();
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency() may return 0 when the count is unknown, which still gives one worker.
  pool = std::make_unique<WorkerPool>(std::max(cores, 1));
  for (const std::string& path : modelPaths) {
    models[path] = pool->run<ImportedModel>([path] { return importModelFile(path); });
  }
  for (const files::Image& file : imageFiles) {
    // The job captures copies, since it can run after the caller's vector is gone.
    const std::string path = file.path;
    const Mipmaps mipmaps = file.mipmaps;
    images[path] = {mipmaps,
                    pool->run<ImageData>([path, mipmaps] { return readImageFile(path, mipmaps); })};
  }
  for (const std::string& path : soundPaths) {
    sounds[path] = pool->run<audio::SoundFile>([path] { return audio::readSoundFile(path); });
  }
  // Set last, so that loaders find the maps complete.
  running = this;
}

FileReadAhead::~FileReadAhead() {
  // A read-ahead constructed later has replaced the pointer, and must stay in place.
  if (running == this) running = nullptr;
  stopWorkers();
}

void FileReadAhead::stopWorkers() { pool.reset(); }

std::vector<std::string> FileReadAhead::neverTaken() const {
  std::vector<std::string> paths;
  for (const auto& model : models) paths.push_back(model.first);
  for (const auto& image : images) paths.push_back(image.first);
  for (const auto& sound : sounds) paths.push_back(sound.first);
  return paths;
}

std::optional<ImageData> FileReadAhead::takeImage(const std::string& path, Mipmaps mipmaps) {
  if (!running) return std::nullopt;
  const auto found = running->images.find(path);
  // An image held with the other mipmap choice stays in the map, so its path is listed as missed
  // and, unless a later call takes it, in neverTaken() as well.
  if (found == running->images.end() || found->second.mipmaps != mipmaps) {
    running->missed.push_back(path);
    return std::nullopt;
  }
  ImageData image = takeFrom(found->second.image);
  running->images.erase(found);
  return image;
}

std::optional<ImportedModel> FileReadAhead::takeModel(const std::string& path) {
  return running ? running->takeFromMap(running->models, path) : std::nullopt;
}

std::optional<audio::SoundFile> FileReadAhead::takeSound(const std::string& path) {
  return running ? running->takeFromMap(running->sounds, path) : std::nullopt;
}

template <typename Result>
std::optional<Result> FileReadAhead::takeFromMap(std::map<std::string, std::future<Result>>& files,
                                                 const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) {
    // A second request for the same path also ends here, as the first one erased the entry.
    missed.push_back(path);
    return std::nullopt;
  }
  Result result = takeFrom(found->second);
  files.erase(found);
  return result;
}

ImageData loadImage(const std::string& path, Mipmaps mipmaps) {
  std::optional<ImageData> readAhead = FileReadAhead::takeImage(path, mipmaps);
  return readAhead ? std::move(*readAhead) : readImageFile(path, mipmaps);
}

ImportedModel loadModel(const std::string& path) {
  std::optional<ImportedModel> readAhead = FileReadAhead::takeModel(path);
  return readAhead ? std::move(*readAhead) : importModelFile(path);
}

audio::SoundFile loadSound(const std::string& path) {
  std::optional<audio::SoundFile> readAhead = FileReadAhead::takeSound(path);
  return readAhead ? std::move(*readAhead) : audio::readSoundFile(path);
}

}  // namespace hofwelt
