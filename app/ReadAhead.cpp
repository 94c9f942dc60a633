/*
 * Decodes files on a worker pool and hands each result to the reader that asks for its path.
 * readAhead fills two maps from path to future; takeImage and takeModel remove the entry and wait
 * for its result, or read the file at once when there is none. The maps have no lock, so these
 * three functions belong on one thread.
 */
#include "app/ReadAhead.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include "app/WorkerPool.h"
#include "render/MipmapRows.h"

namespace hofwelt {
namespace {

struct FilesUnderWay {
  explicit FilesUnderWay(int threadCount) : pool(threadCount) {}
  WorkerPool pool;
  std::map<std::string, std::future<ImageData>> images;
  std::map<std::string, std::future<ImportedModel>> models;
};

// Released at exit like any static, which lets work under way finish before the image
// and model libraries are unloaded.
std::unique_ptr<FilesUnderWay> underWay;

template <typename Result>
Result take(std::map<std::string, std::future<Result>>& readAhead, const std::string& path,
            Result (*read)(const std::string&)) {
  const auto found = readAhead.find(path);
  if (found == readAhead.end()) return read(path);
  // Moved out first because erase destroys the map's own future; get then blocks until the worker
  // is done.
  std::future<Result> result = std::move(found->second);
  readAhead.erase(found);
  return result.get();
}

ImageData loadWithMipmapChain(const std::string& path) {
  ImageData image = loadImage32(path);
  addMipmapChain(image);
  return image;
}

}  // namespace

void readAhead(const std::vector<std::string>& models, const std::vector<std::string>& images,
               const std::vector<std::string>& mipmapped) {
  prepareImageDecoding();
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread
  // below.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  underWay = std::make_unique<FilesUnderWay>(std::max(cores, 1));
  // The models take longest, so they start first and the images pass them meanwhile.
  for (const std::string& path : models) {
    underWay->models[path] =
        underWay->pool.run<ImportedModel>([path] { return importModelFile(path); });
  }
  for (const std::string& path : images) {
    underWay->images[path] = underWay->pool.run<ImageData>([path] { return loadImage32(path); });
  }
  for (const std::string& path : mipmapped) {
    // A path also listed in images has its future replaced here, so the version with mipmaps is
    // handed out.
    underWay->images[path] =
        underWay->pool.run<ImageData>([path] { return loadWithMipmapChain(path); });
  }
}

ImageData takeImage(const std::string& path) {
  if (!underWay) return loadImage32(path);
  return take(underWay->images, path, loadImage32);
}

ImportedModel takeModel(const std::string& path) {
  if (!underWay) return importModelFile(path);
  return take(underWay->models, path, importModelFile);
}

}  // namespace hofwelt
