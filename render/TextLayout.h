// Where the game's words go on the picture: which glyph of the atlas covers which pixels,
// lines broken to fit, placed at a corner, an edge or the middle of the upper half, and
// sized for the picture. Plain values in, plain values out; the text pass only draws them.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "render/FontMetrics.h"
#include "render/GlState.h"

namespace hofwelt {

enum class TextPlace {
  TopRight,      // right-aligned in the top corner
  TopCentre,     // centred below the row the top corners keep
  UpperMiddle,   // centred on the middle of the upper half
  BottomLeft,    // left-aligned above the row the bottom edge keeps
  BottomCentre,  // centred on the bottom row
};

struct TextBlock {
  std::string text;  // UTF-8; a line feed breaks the line
  TextPlace place = TextPlace::TopCentre;
  float size = 20.0f;    // the em in pixels at a text scale of 1 (textScale)
  float opacity = 1.0f;  // 0 .. 1
};

struct GlyphQuad {
  glm::vec2 min{0.0f};  // picture pixels from its lower-left corner
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};  // the glyph's cell in the atlas
  glm::vec2 uvMax{0.0f};
  float opacity = 1.0f;
};

struct TextLayout {
  // The glyphs of the blocks that show (opacity above 0), in the order of the blocks.
  std::vector<GlyphQuad> quads;
  // For each block, shown or not, the pixels its glyphs' cells cover; a block without a
  // visible glyph gets an empty box.
  std::vector<PixelBox> boxes;
};

// 1 for a picture of 800 x 600, growing and shrinking with its smaller side's share of
// that, within 0.75 and 2: the words stay readable from 640 x 480 to 1920 x 1080.
float textScale(const glm::ivec2& picture);

// One corner of a glyph quad as the text pass draws it.
struct TextVertex {
  glm::vec2 position{0.0f};  // picture pixels from its lower-left corner
  glm::vec2 uv{0.0f};
  float opacity = 1.0f;
  float letters = 0.0f;  // 0: the outline round the letters; 1: the letters
};

// The quads as one buffer, two triangles each: every quad's outline first, then every
// quad's letters, so that no outline darkens a neighbour's letters.
std::vector<TextVertex> textVertices(const std::vector<GlyphQuad>& quads);

// Lays the blocks out on a picture of `picture` pixels. A line longer than the picture is
// wide less its margins breaks at the last space that fits, or between two letters where
// one word alone is too long; each line keeps at least one letter.
TextLayout layOutText(const FontMetrics& font, const std::vector<TextBlock>& blocks,
                      const glm::ivec2& picture);

}  // namespace hofwelt
