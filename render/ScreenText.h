// The text pass: the words laid out for this frame drawn over the finished picture in the
// window, from one vertex buffer, one texture (the glyph atlas) and one program.
#pragma once

#include <GL/glew.h>

#include <optional>
#include <vector>

#include "render/FontMetrics.h"
#include "render/TextLayout.h"

namespace hofwelt {

class Shader;
class Texture;

class ScreenText {
 public:
  // Takes the glyph atlas and its metrics from the read-ahead. Either missing or broken
  // (the atlas not of the size the metrics give) is named once on standard error, and
  // the pass then draws nothing.
  ScreenText();
  ~ScreenText();
  ScreenText(const ScreenText&) = delete;
  ScreenText& operator=(const ScreenText&) = delete;

  // What the layout places the glyphs by; null when there are no words to draw.
  const FontMetrics* font() const { return metrics ? &*metrics : nullptr; }

  // Uploads the quads and draws them blended over the window's picture of `picture`
  // pixels; without quads, or without words, it draws nothing and changes no state.
  void draw(const std::vector<GlyphQuad>& quads, const glm::ivec2& picture);

  Shader* shader = nullptr;
  Texture* atlas = nullptr;
  GLuint vertexBuffer = 0;
  GLuint vertexArray = 0;

 private:
  std::optional<FontMetrics> metrics;
  GLsizeiptr capacity = 0;  // bytes the vertex buffer holds
};

}  // namespace hofwelt
