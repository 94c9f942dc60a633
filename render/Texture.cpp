#include "render/Texture.h"

#include "render/FrameMath.h"
#include "render/GlPortability.h"
#include "render/ImageLoader.h"
#include "render/MipmapRows.h"

namespace hofwelt {
namespace {

// An image the driver cannot hold would raise a GL error, which ends the game at the end
// of the frame; like an unreadable image it gives an empty texture instead.
bool driverCanHold(const ImageData& image) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  return image.width <= largest && image.height <= largest;
}

// The chain comes built on the CPU with the image, usually by the worker that read it
// ahead: the driver's own glGenerateMipmap costs a software renderer a shader compile and
// a draw per level on the GL thread, about a tenth of a second for the meadow's image.
void uploadMipmapChain(const ImageData& image) {
  int width = image.width;
  int height = image.height;
  GLint level = 0;
  for (const std::vector<std::uint8_t>& pixels : image.smallerLevels) {
    width = halvedSide(width);
    height = halvedSide(height);
    uploadBlueFirstImageLevel(++level, width, height, pixels.data());
  }
}

}  // namespace

Texture::Texture(const std::string& path, GLenum unit, Mipmaps mipmaps)
    : Texture(loadImage(path, mipmaps), unit, mipmaps) {}

Texture::Texture(const ImageData& image, GLenum unit, Mipmaps mipmaps) {
  glGenTextures(1, &texture);
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  // An empty image still gets a (0 x 0) level 0, so the texture samples as black; nothing
  // below it: drivers differ in whether a level below an empty level 0 is an error.
  if (!image.empty() && driverCanHold(image)) {
    uploadBlueFirstImageLevel(0, image.width, image.height, image.pixels.data());
    uploadMipmapChain(image);
  } else {
    uploadBlueFirstImageLevel(0, 0, 0, nullptr);
  }
  // Without a chain the default filter, which reads one, would leave the texture black.
  if (mipmaps == Mipmaps::Skip) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glGenSamplers(1, &sampler);
}

Texture::~Texture() {
  glDeleteSamplers(1, &sampler);
  glDeleteTextures(1, &texture);
}

void Texture::setFilters(const TextureFilters& filters) const {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.magFilter);
}

}  // namespace hofwelt
