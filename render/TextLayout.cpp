/*
 * Turns blocks of text into positioned glyph quads, and those into vertices. For each block the
 * font is scaled to the picture, the text is decoded and broken into lines, the place gives the
 * top and each line's start, and a pen walks along the baseline leaving one quad per visible
 * glyph. Breaking and placing measure with the same advances, so a line that was found to fit also
 * fits when drawn. Coordinates are picture pixels with y upwards, so later rows lie at smaller y.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "render/Utf8.h"

namespace hofwelt {
namespace {

constexpr glm::vec2 kReferencePicture(800.0f, 600.0f);
constexpr float kSmallestScale = 0.75f;
constexpr float kLargestScale = 2.0f;
constexpr float kMarginAtScaleOne = 12.0f;

// A block's glyphs drawn at `texel` picture pixels per atlas texel.
struct Typeface {
  const FontMetrics& font;
  float texel;

  float advance(char32_t codepoint) const {
    // Advances are stored in 64ths of an atlas texel: 640 at 1.5 pixels a texel moves the pen 15
    // pixels.
    return static_cast<float>(font.glyph(codepoint).advance64) / 64.0f * texel;
  }
  float lineHeight() const { return static_cast<float>(font.lineHeight) * texel; }
  float ascender() const { return static_cast<float>(font.ascender) * texel; }
};

float widthOf(const Typeface& face, const std::u32string& line) {
  float width = 0.0f;
  for (char32_t codepoint : line) width += face.advance(codepoint);
  return width;
}

std::vector<std::u32string> splitAt(const std::u32string& text, char32_t separator) {
  // Starts with one part, so n separators give n + 1 parts, empty ones included; a blank line in
  // the text thus keeps its row.
  std::vector<std::u32string> parts(1);
  for (char32_t codepoint : text) {
    if (codepoint == separator) {
      parts.emplace_back();
    } else {
      parts.back().push_back(codepoint);
    }
  }
  return parts;
}

// A word too long for a line alone, in pieces that each fit, of one letter at least.
std::vector<std::u32string> splitLetters(const Typeface& face, const std::u32string& word,
                                         float width) {
  std::vector<std::u32string> pieces(1);
  for (char32_t codepoint : word) {
    // The check for an empty piece lets a letter wider than the line stand alone. With 10-pixel
    // letters and a width of 25, "abcde" becomes "ab", "cd", "e".
    if (!pieces.back().empty() && widthOf(face, pieces.back()) + face.advance(codepoint) > width) {
      pieces.emplace_back();
    }
    pieces.back().push_back(codepoint);
  }
  return pieces;
}

// One paragraph broken into lines no wider than `width`, at spaces where it can.
std::vector<std::u32string> breakParagraph(const Typeface& face, const std::u32string& paragraph,
                                           float width) {
  std::vector<std::u32string> lines(1);
  for (const std::u32string& word : splitAt(paragraph, U' ')) {
    std::u32string& line = lines.back();
    const std::u32string joined = line.empty() ? word : line + U' ' + word;
    // An empty line takes the word whatever its width; the check below splits it if it is too
    // long.
    if (line.empty() || widthOf(face, joined) <= width) {
      line = joined;
    } else {
      lines.push_back(word);
    }
    // Reads lines.back() afresh, because push_back may have moved the strings and left `line`
    // dangling. The last piece stays open for the next word: at 10 pixels a character and a width
    // of 45, "abcde fg" gives "abcd" and "e fg".
    if (widthOf(face, lines.back()) > width) {
      std::vector<std::u32string> pieces = splitLetters(face, lines.back(), width);
      lines.pop_back();
      lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
  }
  return lines;
}

std::vector<std::u32string> breakLines(const Typeface& face, const std::string& text, float width) {
  std::vector<std::u32string> lines;
  for (const std::u32string& paragraph : splitAt(decodeUtf8(text), U'\n')) {
    const std::vector<std::u32string> broken = breakParagraph(face, paragraph, width);
    lines.insert(lines.end(), broken.begin(), broken.end());
  }
  return lines;
}

// The top of the block, from the picture's bottom edge.
float blockTop(TextPlace place, float blockHeight, float lineHeight, float margin,
               const glm::vec2& picture) {
  switch (place) {
    case TextPlace::TopRight:
      return picture.y - margin;
    case TextPlace::TopCentre:
      return picture.y - margin - lineHeight;
    case TextPlace::UpperMiddle:
      // In a picture 600 high, a block of 100 has its top at 450 + 50 = 500 and reaches down to
      // 400, evenly about the middle at 450.
      return 0.75f * picture.y + 0.5f * blockHeight;
    case TextPlace::BottomLeft:
      return margin + 2.0f * lineHeight + blockHeight;
    case TextPlace::BottomCentre:
      return margin + blockHeight;
  }
  return 0.0f;
}

float lineStart(TextPlace place, float lineWidth, float margin, const glm::vec2& picture) {
  switch (place) {
    case TextPlace::TopRight:
      return picture.x - margin - lineWidth;
    case TextPlace::BottomLeft:
      return margin;
    default:
      return 0.5f * (picture.x - lineWidth);
  }
}

// Starts inside out, so the first quad sets both corners and a block without quads is still
// recognisable by min.x > max.x.
struct Bounds {
  glm::vec2 min{INFINITY};
  glm::vec2 max{-INFINITY};

  void add(const GlyphQuad& quad) {
    min = glm::min(min, quad.min);
    max = glm::max(max, quad.max);
  }
  PixelBox pixels() const {
    if (min.x > max.x) return {};
    // Rounded outwards to cover partly touched pixels: 10.3 to 20.2 becomes 10 to 21, a size of
    // 11.
    const glm::ivec2 low(glm::floor(min));
    const glm::ivec2 high(glm::ceil(max));
    return {low, high - low};
  }
};

GlyphQuad quadOf(const FontMetrics& font, const GlyphMetrics& glyph, const glm::vec2& pen,
                 float texel, float opacity) {
  const glm::vec2 atlas(font.atlasSize);
  // The bearing leads from the pen on the baseline to the cell's lower-left corner, in atlas
  // texels like the size.
  const glm::vec2 corner = pen + glm::vec2(glyph.bearing) * texel;
  return {corner, corner + glm::vec2(glyph.size) * texel, glm::vec2(glyph.corner) / atlas,
          glm::vec2(glyph.corner + glyph.size) / atlas, opacity};
}

PixelBox layOutBlock(const FontMetrics& font, const TextBlock& block, const glm::vec2& picture,
                     float scale, std::vector<GlyphQuad>& quads) {
  // An em of 20 at scale 1.5, from an atlas drawn at 40 pixels, gives 0.75 picture pixels a texel.
  const Typeface face{font, block.size * scale / static_cast<float>(font.pixelSize)};
  // The space the edges keep free, in whole pixels.
  const float margin = std::round(kMarginAtScaleOne * scale);
  const std::vector<std::u32string> lines = breakLines(face, block.text, picture.x - 2.0f * margin);
  const float height = face.lineHeight() * static_cast<float>(lines.size());
  const float top = blockTop(block.place, height, face.lineHeight(), margin, picture);
  Bounds bounds;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    // Each line starts on a whole pixel, and each baseline is rounded from the block's top, so
    // rounding errors do not add up from row to row.
    glm::vec2 pen(std::round(lineStart(block.place, widthOf(face, lines[row]), margin, picture)),
                  std::round(top - face.ascender() - face.lineHeight() * static_cast<float>(row)));
    for (char32_t codepoint : lines[row]) {
      const GlyphMetrics& glyph = font.glyph(codepoint);
      // A glyph without area, such as a space usually is, only moves the pen.
      if (glyph.size.x > 0 && glyph.size.y > 0) {
        const GlyphQuad quad = quadOf(font, glyph, pen, face.texel, block.opacity);
        bounds.add(quad);
        // The bounds are taken before this test, so a fully transparent block still reports its
        // box.
        if (block.opacity > 0.0f) quads.push_back(quad);
      }
      pen.x += face.advance(codepoint);
    }
  }
  return bounds.pixels();
}

}  // namespace

float textScale(const glm::ivec2& picture) {
  const glm::vec2 share = glm::vec2(picture) / kReferencePicture;
  // 1920 x 1080 has shares of 2.4 and 1.8 and gets 1.8; the smaller one keeps the text within both
  // sides.
  return std::clamp(std::min(share.x, share.y), kSmallestScale, kLargestScale);
}

std::vector<TextVertex> textVertices(const std::vector<GlyphQuad>& quads) {
  std::vector<TextVertex> vertices;
  // Six vertices for each of the two rounds.
  vertices.reserve(quads.size() * 12);
  for (const float letters : {0.0f, 1.0f}) {
    for (const GlyphQuad& quad : quads) {
      const auto corner = [&](float right, float top) {
        vertices.push_back({glm::mix(quad.min, quad.max, glm::vec2(right, top)),
                            glm::mix(quad.uvMin, quad.uvMax, glm::vec2(right, top)), quad.opacity,
                            letters});
      };
      // Both triangles run counter-clockwise and share the diagonal from lower right to upper
      // left.
      corner(0, 0), corner(1, 0), corner(0, 1);
      corner(0, 1), corner(1, 0), corner(1, 1);
    }
  }
  return vertices;
}

TextLayout layOutText(const FontMetrics& font, const std::vector<TextBlock>& blocks,
                      const glm::ivec2& picture) {
  TextLayout layout;
  const float scale = textScale(picture);
  for (const TextBlock& block : blocks) {
    // One box is added per block, so boxes[i] belongs to blocks[i], while the quads of all blocks
    // share one list.
    layout.boxes.push_back(layOutBlock(font, block, glm::vec2(picture), scale, layout.quads));
  }
  return layout;
}

}  // namespace hofwelt
