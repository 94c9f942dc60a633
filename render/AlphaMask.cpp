#include "render/AlphaMask.h"

#include <algorithm>
#include <cstring>

#include "render/MipmapRows.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"

namespace hofwelt {
namespace {

// Only the alpha bytes are ever written and the colour bytes stay 0, so red and blue are
// alike and either channel order gives the same texture. In Mesa's order for RGBA8 an
// upload is a plain copy; in FreeImage's blue-first order it is converted pixel by
// pixel, which for a mask uploaded every frame costs more than the copy itself.
constexpr GLenum kUploadOrder = GL_RGBA;

// The sizes of a full mipmap chain, level 0 first, down to 1 x 1.
template <typename Visit>
void forEachLevel(int width, int height, Visit visit) {
  for (int level = 0;; ++level) {
    visit(level, width, height);
    if (width == 1 && height == 1) return;
    width = halvedSide(width);
    height = halvedSide(height);
  }
}

// Each pixel equal to the next one means all are alike: one comparison of the array
// with itself shifted by a pixel.
bool allPixelsAlike(const std::vector<std::uint8_t>& pixels, int bytesPerPixel) {
  const std::size_t pixelBytes = static_cast<std::size_t>(bytesPerPixel);
  if (pixels.size() <= pixelBytes) return true;
  return std::memcmp(pixels.data(), pixels.data() + pixelBytes, pixels.size() - pixelBytes) == 0;
}

// Copies the first pixel, then doubles the filled part until the image is full.
void fillWithPixel(std::vector<std::uint8_t>& image, const std::uint8_t* pixel,
                   std::size_t pixelBytes) {
  std::memcpy(image.data(), pixel, pixelBytes);
  for (std::size_t filled = pixelBytes; filled < image.size(); filled *= 2) {
    std::memcpy(image.data() + filled, image.data(), std::min(filled, image.size() - filled));
  }
}

void uploadLevelRows(GLint level, int width, int firstRow, int rowCount, const std::uint8_t* image,
                     int bytesPerPixel) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, width, rowCount, kUploadOrder,
                  GL_UNSIGNED_BYTE, image + firstRow * rowBytes);
}

}  // namespace

AlphaMask::AlphaMask() {
  pixels.assign(static_cast<std::size_t>(rows) * columns * bytesPerPixel, 0);
  setAlpha(255);
  glGenTextures(1, &texture);
  bindOnUnitZero();
  // Storage for every level is specified once; every upload then refills the same
  // texture, so masks that change each frame never leave textures behind.
  forEachLevel(columns, rows, [this](int level, int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, kUploadOrder, GL_UNSIGNED_BYTE,
                 nullptr);
    if (level > 0) {
      smallerLevels.emplace_back(static_cast<std::size_t>(width) * height * bytesPerPixel);
    }
  });
  setSampling();
  upload();
}

AlphaMask::~AlphaMask() { glDeleteTextures(1, &texture); }

void AlphaMask::setAlpha(std::uint8_t value) {
  for (std::size_t offset = alphaOffset(0, 0); offset < pixels.size(); offset += bytesPerPixel) {
    pixels[offset] = value;
  }
}

void AlphaMask::upload() {
  if (allPixelsAlike(pixels, bytesPerPixel)) {
    uploadUniformLevels();
  } else {
    uploadRows(0, rows);
  }
}

// The mipmaps are built here rather than by the driver, which filters whole levels one
// after another and waits for each: a patch of the water jet changes a few rows, and
// only the rows of each smaller level that lie over them are built and copied again.
void AlphaMask::uploadRows(int firstRow, int rowCount) {
  bindOnUnitZero();
  if (rowCount > 0) {
    uploadLevelRows(0, columns, firstRow, rowCount, pixels.data(), bytesPerPixel);
    int lastRow = firstRow + rowCount - 1;
    const std::uint8_t* source = pixels.data();
    int width = columns;
    int height = rows;
    for (std::size_t index = 0; index < smallerLevels.size(); ++index) {
      firstRow /= 2;
      lastRow = std::min(lastRow / 2, halvedSide(height) - 1);
      std::uint8_t* level = smallerLevels[index].data();
      downsampleRows(source, width, height, level, firstRow, lastRow);
      width = halvedSide(width);
      height = halvedSide(height);
      uploadLevelRows(static_cast<GLint>(index + 1), width, firstRow, lastRow - firstRow + 1, level,
                      bytesPerPixel);
      source = level;
    }
  }
}

// A mask of one value (the cow's during her fade) has that value on every level, so each
// level is filled straight from the pixel array.
void AlphaMask::uploadUniformLevels() {
  bindOnUnitZero();
  for (std::vector<std::uint8_t>& level : smallerLevels)
    fillWithPixel(level, pixels.data(), bytesPerPixel);
  forEachLevel(columns, rows, [this](int level, int width, int height) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, kUploadOrder, GL_UNSIGNED_BYTE,
                    pixels.data());
  });
}

// Smooth between the mipmap levels, and clamped so that a patch cleared at one border
// does not show through at the opposite one.
void AlphaMask::setSampling() const {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::size_t AlphaMask::alphaOffset(int row, int column) const {
  return (static_cast<std::size_t>(row) * columns + column) * bytesPerPixel + 3;
}

void AlphaMask::bindOnUnitZero() const { bindTextureToUnit(kColorImageUnit, texture); }

}  // namespace hofwelt
