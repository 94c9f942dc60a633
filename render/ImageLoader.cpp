#include "render/ImageLoader.h"

#include <optional>
#include <utility>

#include "render/ImageFile.h"

namespace hofwelt {
namespace {

// An image read with its chain is another reading than the same file read without.
std::string manner(Mipmaps mipmaps) {
  return mipmaps == Mipmaps::Build ? "with mipmaps" : "without mipmaps";
}

}  // namespace

void readImageAhead(FileReadAhead& readAhead, const std::string& path, Mipmaps mipmaps) {
  prepareImageDecoding();
  readAhead.queue<ImageData>(path, manner(mipmaps),
                             [path, mipmaps] { return readImageData(path, mipmaps); });
}

ImageData loadImage(const std::string& path, Mipmaps mipmaps) {
  std::optional<ImageData> readAhead = FileReadAhead::take<ImageData>(path, manner(mipmaps));
  return readAhead ? std::move(*readAhead) : readImageData(path, mipmaps);
}

}  // namespace hofwelt
