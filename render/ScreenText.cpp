#include "render/ScreenText.h"

#include <cstddef>
#include <iostream>
#include <string>

#include "base/FileBytes.h"
#include "base/GameFiles.h"
#include "render/FrameMath.h"
#include "render/GlState.h"
#include "render/ImageLoader.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"
#include "render/VertexAttribute.h"

namespace hofwelt {
namespace {

std::optional<FontMetrics> readFontMetrics() {
  const std::optional<std::vector<unsigned char>> bytes = readFileBytes(files::kGlyphMetrics);
  if (!bytes) return std::nullopt;
  return parseFontMetrics(std::string(bytes->begin(), bytes->end()));
}

void reportMissing(const char* file) {
  std::cerr << "Glyph file missing or broken, the game plays on without words: " << file
            << std::endl;
}

// The vertex array of the pass's one buffer, each attribute a part of a TextVertex.
GLuint createTextVertexArray(GLuint program, GLuint buffer) {
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  constexpr GLsizei stride = sizeof(TextVertex);
  pointNamedAttribute(program, "position", buffer,
                      {2, GL_FLOAT, GL_FALSE, stride, offsetof(TextVertex, position)});
  pointNamedAttribute(program, "uv", buffer,
                      {2, GL_FLOAT, GL_FALSE, stride, offsetof(TextVertex, uv)});
  pointNamedAttribute(program, "shade", buffer,
                      {2, GL_FLOAT, GL_FALSE, stride, offsetof(TextVertex, opacity)});
  glBindVertexArray(0);
  return vertexArray;
}

}  // namespace

ScreenText::ScreenText() {
  // Taken from the read-ahead whatever comes of the metrics, so that it is not left there.
  const ImageData image = loadImage(files::kGlyphAtlasImage.path, files::kGlyphAtlasImage.mipmaps);
  metrics = readFontMetrics();
  if (!metrics) {
    reportMissing(files::kGlyphMetrics);
    return;
  }
  if (image.empty() || glm::ivec2(image.width, image.height) != metrics->atlasSize) {
    reportMissing(files::kGlyphAtlasImage.path);
    metrics.reset();
    return;
  }
  shader = new Shader(files::kTextShader.vertex, files::kTextShader.fragment);
  atlas = new Texture(image, textureUnit(kGlyphAtlasUnit), files::kGlyphAtlasImage.mipmaps);
  // Minified words read the chain between two levels; enlarged ones blend their texels.
  atlas->setFilters({GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR});
  // The cells at the atlas's edges read no texel of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenBuffers(1, &vertexBuffer);
  vertexArray = createTextVertexArray(shader->program, vertexBuffer);
}

ScreenText::~ScreenText() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
  delete atlas;
  if (shader) glState.stopUsing(shader->program);
  delete shader;
}

void ScreenText::draw(const std::vector<GlyphQuad>& quads, const glm::ivec2& picture) {
  if (!metrics || quads.empty()) return;
  const std::vector<TextVertex> vertices = textVertices(quads);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex));
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // A buffer grown only when the words outgrow it; the rest is written over each frame.
  if (bytes > capacity) {
    capacity = bytes;
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glState.beginPass({0, picture, kBlending});
  setUniform(shader->program, "pictureSize", glm::vec2(picture));
  bindTextureToSampler(shader->program, "glyphs", kGlyphAtlasUnit, atlas->texture);
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace hofwelt
