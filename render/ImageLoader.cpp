#include "render/ImageLoader.h"

#include <optional>
#include <utility>

#include "render/ImageFile.h"
#include "render/PageImages.h"

namespace hofwelt {
namespace {

// An image read with its chain is another reading than the same file read without.
std::string manner(Mipmaps mipmaps) {
  return mipmaps == Mipmaps::Build ? "with mipmaps" : "without mipmaps";
}

// In the browser, the page may have decoded the file already, with the same reader.
ImageData readImage(const std::string& path, Mipmaps mipmaps) {
  std::optional<ImageData> decoded = takeImageDecodedByPage(path);
  return decoded ? withMipmapChain(std::move(*decoded), mipmaps) : readImageData(path, mipmaps);
}

}  // namespace

void readImageAhead(FileReadAhead& readAhead, const std::string& path, Mipmaps mipmaps) {
  // A read-ahead without threads (a browser's page) would decode the image on the spot, on
  // the one thread, while the page's workers decode it beside; the loader takes it from
  // them (render/PageImages.h).
  if (!readAhead.readsAside()) return;
  prepareImageDecoding();
  readAhead.queue<ImageData>(path, manner(mipmaps),
                             [path, mipmaps] { return readImage(path, mipmaps); });
}

ImageData loadImage(const std::string& path, Mipmaps mipmaps) {
  std::optional<ImageData> readAhead = FileReadAhead::take<ImageData>(path, manner(mipmaps));
  return readAhead ? std::move(*readAhead) : readImage(path, mipmaps);
}

}  // namespace hofwelt
