// An image file decoded by content and uploaded once as an RGBA8 texture, with its mipmap
// chain unless it is made without one.
#pragma once

#include <GL/glew.h>

#include <string>

#include "render/ImageData.h"

namespace hofwelt {

struct TextureFilters;

class Texture {
 public:
  // Leaves `unit` active with the new texture bound. A missing or undecodable image
  // gives an empty (0 x 0) texture and no message.
  Texture(const std::string& path, GLenum unit, Mipmaps mipmaps = Mipmaps::Build);
  // The same for an image already read, with the chain it was read with (`mipmaps`).
  Texture(const ImageData& image, GLenum unit, Mipmaps mipmaps);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Binds the texture on the active unit and filters it so from now on.
  void setFilters(const TextureFilters& filters) const;

  GLuint texture = 0;
  GLuint sampler = 0;
};

}  // namespace hofwelt
