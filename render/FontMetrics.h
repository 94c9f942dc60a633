// Where each glyph of the game's font lies in its atlas and how it sits on a line, as the
// data generator writes it beside the atlas and the game reads it back: a small text file,
// so that a broken one is told apart from a good one line by line.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace hofwelt {

struct GlyphMetrics {
  char32_t codepoint = 0;
  // The glyph's cell in the atlas, in texels from its lower-left corner (the texture's
  // first row); the cell holds the glyph's coverage with room for its outline around it.
  glm::ivec2 corner{0};
  glm::ivec2 size{0};
  // From the pen on the baseline to the cell's lower-left corner, in atlas texels, y up.
  glm::ivec2 bearing{0};
  // How far the pen moves on, in 1/64 of an atlas texel.
  int advance64 = 0;
};

struct FontMetrics {
  glm::ivec2 atlasSize{0};
  int pixelSize = 0;                 // the em the glyphs were drawn at, in atlas texels
  int lineHeight = 0;                // from one baseline to the next, in atlas texels
  int ascender = 0;                  // from the top of a line to its baseline, in atlas texels
  std::vector<GlyphMetrics> glyphs;  // by rising code point

  // The glyph of `codepoint`, else the question mark's, which every file that parses has;
  // metrics made otherwise without one give an empty glyph that moves the pen nowhere.
  const GlyphMetrics& glyph(char32_t codepoint) const;
};

// The file's text for `metrics`.
std::string formatFontMetrics(const FontMetrics& metrics);

// Nothing when the text is not such a file: a line missing, out of order or not read as a
// whole, a number out of range, a cell outside the atlas, or no question mark or space.
std::optional<FontMetrics> parseFontMetrics(const std::string& text);

}  // namespace hofwelt
