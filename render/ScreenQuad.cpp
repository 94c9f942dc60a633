/*
 * Builds and draws the six-vertex quad and turns a uv region into the box of whole texels that
 * bounds drawing.
 */
#include "render/ScreenQuad.h"

#include <algorithm>
#include <cmath>

#include "render/VertexAttribute.h"

namespace hofwelt {
namespace {

constexpr GLsizei kQuadVertexCount = 6;

}  // namespace

GLuint createQuadVertexArray(GLuint program, GLuint positionBuffer, GLuint uvBuffer) {
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  pointNamedAttribute(program, "position", positionBuffer, {3});
  pointNamedAttribute(program, "uv", uvBuffer, {2});
  return vertexArray;
}

void drawQuad(GLuint vertexArray) {
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
  glBindVertexArray(0);
}

PixelBox scissorBox(const UvRect& region, int width, int height) {
  const auto texel = [](float uv, int size) {
    // Clamped to -1 .. size + 1 while still a float, since converting a huge or infinite value to
    // int is undefined.
    const float bound = static_cast<float>(size + 1);
    return static_cast<int>(
        std::fmax(-1.0f, std::fmin(std::floor(uv * static_cast<float>(size)), bound)));
  };
  // For a width of 100, uv 0.25 to 0.5 gives texels 25 and 50, so the box runs from 24 up to, not
  // including, 52.
  const int left = std::max(texel(region.min.x, width) - 1, 0);
  const int bottom = std::max(texel(region.min.y, height) - 1, 0);
  const int right = std::min(texel(region.max.x, width) + 2, width);
  const int top = std::min(texel(region.max.y, height) + 2, height);
  return {{left, bottom}, {std::max(right - left, 0), std::max(top - bottom, 0)}};
}

}  // namespace hofwelt
