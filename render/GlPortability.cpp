/*
 * Holds two sets of the same four functions, one compiled for Emscripten and one for the desktop,
 * followed by two list helpers shared by both builds. The browser's restart index is fixed, so
 * setting it does nothing there and index lists must carry that value instead.
 */
#include "render/GlPortability.h"

#include <algorithm>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hofwelt {
namespace {

#ifdef __EMSCRIPTEN__

constexpr std::uint32_t kFixedRestartIndex = 0xFFFFFFFFu;

// Returns whether the browser offers the extension.
EM_JS(int, setWebGlPolygonMode, (int wireframe), {
  var polygonMode = GLctx.getExtension('WEBGL_polygon_mode');
  if (!polygonMode) return 0;
  polygonMode.polygonModeWEBGL(GLctx.FRONT_AND_BACK,
                               wireframe ? polygonMode.LINE_WEBGL : polygonMode.FILL_WEBGL);
  return 1;
});

#endif

}  // namespace

#ifdef __EMSCRIPTEN__

void uploadBlueFirstImageLevel(GLint level, int width, int height, const std::uint8_t* pixels) {
  // Negative sizes count as 0 here, because converted to an unsigned type they would become huge.
  const std::size_t pixelCount = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
  const std::vector<std::uint8_t> redFirst =
      pixels ? redFirstPixels(pixels, pixelCount) : std::vector<std::uint8_t>();
  // A null pointer still allocates the level and leaves its contents undefined.
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels ? redFirst.data() : nullptr);
}

void setPrimitiveRestartIndex(GLuint, bool) {}

std::uint32_t restartIndexForDrawing(std::uint32_t) { return kFixedRestartIndex; }

void setPolygonMode(bool wireframe) {
  static bool unavailableSaid = false;
  // The mode call stands first so that it runs on every request; the flag only keeps the message
  // from repeating.
  if (setWebGlPolygonMode(wireframe) || unavailableSaid) return;
  std::cout << "wireframe mode is not available in this browser" << std::endl;
  unavailableSaid = true;
}

#else

void uploadBlueFirstImageLevel(GLint level, int width, int height, const std::uint8_t* pixels) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

void setPrimitiveRestartIndex(GLuint index, bool restartWasOn) {
  if (index == 0) {
    glDisable(GL_PRIMITIVE_RESTART);
    return;
  }
  // Moving from one index to another needs no second enable, only the new index.
  if (!restartWasOn) glEnable(GL_PRIMITIVE_RESTART);
  glPrimitiveRestartIndex(index);
}

std::uint32_t restartIndexForDrawing(std::uint32_t restartIndex) { return restartIndex; }

void setPolygonMode(bool wireframe) {
  glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
}

#endif

std::vector<std::uint8_t> redFirstPixels(const std::uint8_t* blueFirst, std::size_t pixelCount) {
  std::vector<std::uint8_t> redFirst(blueFirst, blueFirst + pixelCount * 4);
  for (std::size_t offset = 0; offset < redFirst.size(); offset += 4) {
    // Swaps the first and third of each pixel's four bytes: 10, 20, 30, 255 becomes 30, 20, 10,
    // 255. Green and alpha keep their places.
    std::swap(redFirst[offset], redFirst[offset + 2]);
  }
  return redFirst;
}

std::vector<std::uint32_t> withRestartIndex(std::vector<std::uint32_t> indices, std::uint32_t from,
                                            std::uint32_t to) {
  // An entry that already equals the new value cannot be told from a replaced one afterwards, so
  // no real vertex may use it.
  if (from != to) std::replace(indices.begin(), indices.end(), from, to);
  return indices;
}

}  // namespace hofwelt
