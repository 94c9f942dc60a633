#include "render/LensFlare.h"

#include <array>

#include "app/Globals.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace hofwelt {
namespace {

// Two triangles covering clip space; uv (0, 0) at the lower-left corner maps each
// target one-to-one onto the window.
constexpr std::array<float, 18> kQuadPositions = {-1, -1, 0, 1, -1, 0, -1, 1, 0,
                                                  -1, 1,  0, 1, -1, 0, 1,  1, 0};
constexpr std::array<float, 12> kQuadUvs = {0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1};
constexpr GLsizei kQuadVertexCount = 6;

template <std::size_t N>
GLuint createStaticBuffer(const std::array<float, N>& data) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(data), data.data(), GL_STATIC_DRAW);
  return buffer;
}

void pointAttributeAt(GLuint program, const char* name, GLuint buffer, GLint size) {
  const GLint location = glGetAttribLocation(program, name);
  if (location < 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(static_cast<GLuint>(location));
  glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void bindSampler(GLuint program, const char* name, GLint unit, GLuint texture) {
  glUniform1i(glGetUniformLocation(program, name), unit);
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

LensFlare::LensFlare(GLuint sceneColor, GLuint sceneDepth, GLuint lightSourceColor,
                     GLuint lightSourceDepth)
    : shader(lensFlareShader),
      sceneColor(sceneColor),
      sceneDepth(sceneDepth),
      lightSourceColor(lightSourceColor),
      lightSourceDepth(lightSourceDepth) {
  positionBuffer = createStaticBuffer(kQuadPositions);
  uvBuffer = createStaticBuffer(kQuadUvs);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  pointAttributeAt(shader->program, "position", positionBuffer, 3);
  pointAttributeAt(shader->program, "uv", uvBuffer, 2);
  distortionTexture = new Texture("Textures/chromatic_distortion.jpg", GL_TEXTURE2);
}

LensFlare::~LensFlare() {
  delete distortionTexture;
  glDeleteBuffers(1, &positionBuffer);
  glDeleteBuffers(1, &uvBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void LensFlare::draw() {
  bindSampler(shader->program, "sceneTexture", 0, sceneColor);
  bindSampler(shader->program, "lightSourceTexture", 1, lightSourceColor);
  bindSampler(shader->program, "chromaticDistortionTexture", 2, distortionTexture->texture);
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
  glBindVertexArray(0);
}

}  // namespace hofwelt
