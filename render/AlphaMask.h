// A 500 x 500 opacity mask kept in main memory and uploaded again after each change.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace hofwelt {

class AlphaMask {
 public:
  AlphaMask();  // fully opaque, already uploaded
  ~AlphaMask();
  AlphaMask(const AlphaMask&) = delete;
  AlphaMask& operator=(const AlphaMask&) = delete;

  void setAlpha(std::uint8_t value);
  void upload();
  // Like upload() when only rows firstRow .. firstRow + rowCount - 1 changed since the
  // last upload: copies just those rows and the parts of the mipmaps over them.
  void uploadRows(int firstRow, int rowCount);

  // Offset of pixel (row, column)'s alpha byte within `pixels`; row 0 is the bottom row.
  std::size_t alphaOffset(int row, int column) const;

  int rows = 500;
  int columns = 500;
  GLuint texture = 0;
  std::vector<std::uint8_t> pixels;  // per pixel three colour bytes, always 0, then alpha
  int bytesPerPixel = 4;

 private:
  void uploadUniformLevels();
  void setSampling() const;
  void bindOnUnitZero() const;

  // Mipmap levels 1 to the last (1 x 1), as last uploaded, 4 bytes per pixel.
  std::vector<std::vector<std::uint8_t>> smallerLevels;
};

}  // namespace hofwelt
