// A picture in memory, painted texel by texel and written with FreeImage.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hofwelt::datagen {

// Colours are red, green, blue, alpha in 0 .. 1. Row 0 is the bottom row, as FreeImage
// stores it and as the game's textures show it at t = 0; so (s, t) below are exactly the
// texture coordinates at which the game samples a texel.
class Image {
 public:
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  glm::vec4& at(int x, int row) { return texels_[static_cast<std::size_t>(row) * width_ + x]; }
  const glm::vec4& at(int x, int row) const {
    return texels_[static_cast<std::size_t>(row) * width_ + x];
  }

  // Sets every texel from its centre's texture coordinates.
  void paint(const std::function<glm::vec4(float s, float t)>& painter);

  // False when FreeImage cannot write the file.
  bool saveJpeg(const std::string& path, int quality) const;
  // Red, green, blue and alpha at 8 bits each, so it decodes as 32 bits per pixel.
  bool savePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<glm::vec4> texels_;
};

// Opaque colour from 0 .. 255 components, for palettes written the way painters think.
glm::vec4 rgb255(float red, float green, float blue);

}  // namespace hofwelt::datagen
