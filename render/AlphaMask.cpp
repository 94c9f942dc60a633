#include "render/AlphaMask.h"

namespace hofwelt {

AlphaMask::AlphaMask() {
  pixels.assign(static_cast<std::size_t>(rows) * columns * bytesPerPixel, 0);
  setAlpha(255);
  glGenTextures(1, &texture);
  bindOnUnitZero();
  // Storage is specified once; every upload then refills the same texture, so masks that
  // change each frame never leave textures behind.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, columns, rows, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  upload();
}

AlphaMask::~AlphaMask() { glDeleteTextures(1, &texture); }

void AlphaMask::setAlpha(std::uint8_t value) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) pixels[alphaOffset(row, column)] = value;
  }
}

void AlphaMask::upload() {
  bindOnUnitZero();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, columns, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Set again on every upload: the renderer's debug filtering switches act on whatever
  // texture is bound, and that may be this mask.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::size_t AlphaMask::alphaOffset(int row, int column) const {
  return (static_cast<std::size_t>(row) * columns + column) * bytesPerPixel + 3;
}

void AlphaMask::bindOnUnitZero() const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace hofwelt
