// Models, images and sounds read on worker threads while the window and its OpenGL
// context come up, and the loaders (loadImage, loadModel, loadSound) that take each file
// from the read-ahead that runs, in the place and order they would have read it, so the
// uploads, the messages and the fatal errors keep their order. The file readers below
// know nothing of it.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundFile.h"
#include "render/GameFiles.h"
#include "render/ImageFile.h"
#include "render/ModelImport.h"
#include "render/WorkerPool.h"

namespace hofwelt {

class FileReadAhead {
 public:
  // Starts reading, in the order given, on as many threads as the machine has cores, and
  // becomes the read-ahead the loaders consult until it is destroyed.
  FileReadAhead(const std::vector<std::string>& models, const std::vector<files::Image>& images,
                const std::vector<std::string>& sounds = {});
  // Drops the reads not begun and waits for those under way.
  ~FileReadAhead();
  FileReadAhead(const FileReadAhead&) = delete;
  FileReadAhead& operator=(const FileReadAhead&) = delete;

  // The files a loader had to read itself while this ran: not read ahead, or an image
  // read ahead with the other mipmap choice. Each one cost the caller's thread its time.
  const std::vector<std::string>& readOnTheSpot() const { return missed; }
  // The files read ahead that no loader has taken.
  std::vector<std::string> neverTaken() const;

  // For the loaders: the file read ahead for them, each handed out once; nothing when no
  // read-ahead runs or it does not hold the file.
  static std::optional<ImageData> takeImage(const std::string& path, Mipmaps mipmaps);
  static std::optional<ImportedModel> takeModel(const std::string& path);
  static std::optional<audio::SoundFile> takeSound(const std::string& path);

  // Drops the reads not begun and waits for those under way. A game that ends on a fatal
  // error while a read-ahead runs calls this at exit, before the image and model
  // libraries are unloaded.
  void stopWorkers();

 private:
  struct ImageUnderWay {
    Mipmaps mipmaps;
    std::future<ImageData> image;
  };

  // The file read ahead under `path` in `files`, handed out once; listed as missed when
  // it is not there.
  template <typename Result>
  std::optional<Result> takeFromMap(std::map<std::string, std::future<Result>>& files,
                                    const std::string& path);

  std::unique_ptr<WorkerPool> pool;
  std::map<std::string, ImageUnderWay> images;
  std::map<std::string, std::future<ImportedModel>> models;
  std::map<std::string, std::future<audio::SoundFile>> sounds;
  std::vector<std::string> missed;
};

// An image, a model or a sound, taken from the read-ahead when it holds the file, else
// read now.
ImageData loadImage(const std::string& path, Mipmaps mipmaps);
ImportedModel loadModel(const std::string& path);
audio::SoundFile loadSound(const std::string& path);

}  // namespace hofwelt
