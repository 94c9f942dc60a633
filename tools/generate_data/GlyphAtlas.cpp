/*
 * Rasterises a fixed set of characters with FreeType and packs them into one image with matching
 * metrics. Each character is first drawn into its own buffer, which lets the cells be placed and
 * the atlas height be known before the image is created. Placement writes each cell's corner into
 * the glyph's metrics, and the copying step reads it back, so placing must come first. One failed
 * glyph makes the whole result empty.
 */
#include "tools/generate_data/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace hofwelt::datagen {
namespace {

constexpr int kPixelSize = 48;
// Room round each glyph for the outline the text pass draws and for the mipmap levels
// the minified words read, so that no cell bleeds into its neighbour.
constexpr int kPadding = 6;
constexpr int kAtlasWidth = 1024;

// The ranges and the list ascend, and drawing and placing keep that order, so the finished metrics
// are sorted by code point.
std::vector<char32_t> coveredCodepoints() {
  std::vector<char32_t> codepoints;
  for (char32_t c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) codepoints.push_back(c);
  for (char32_t c : {0x1E9E, 0x2013, 0x2014, 0x2018, 0x201A, 0x201C, 0x201E, 0x2026, 0x20AC}) {
    codepoints.push_back(c);
  }
  return codepoints;
}

struct DrawnGlyph {
  GlyphMetrics metrics;
  int width = 0;  // of the coverage, without the padding
  int rows = 0;
  std::vector<unsigned char> coverage;  // top row first
};

std::optional<DrawnGlyph> drawGlyph(FT_Face face, char32_t codepoint) {
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Index 0 is the font's missing-glyph symbol, so a character the font lacks counts as a failure
  // instead of being drawn as a box.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
    return std::nullopt;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  DrawnGlyph glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  for (int row = 0; row < glyph.rows; ++row) {
    // Rows lie pitch bytes apart, which can be more than the width, so they are copied one at a
    // time.
    const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
    glyph.coverage.insert(glyph.coverage.end(), line, line + glyph.width);
  }
  glyph.metrics.codepoint = codepoint;
  const bool drawn = glyph.width > 0 && glyph.rows > 0;
  // A blank such as the space takes no room in the atlas but keeps its advance.
  glyph.metrics.size = drawn ? glm::ivec2(glyph.width, glyph.rows) + 2 * kPadding : glm::ivec2(0);
  // Measured to the padded cell's lower left corner: with bitmap_top 35 and 36 rows, the vertical
  // bearing is 35 - 36 - 6 = -7.
  glyph.metrics.bearing = {slot->bitmap_left - kPadding, slot->bitmap_top - glyph.rows - kPadding};
  glyph.metrics.advance64 = static_cast<int>(slot->advance.x);
  return glyph;
}

// Cells in rows from the bottom of the atlas, left to right, in code point order.
int placeCells(std::vector<DrawnGlyph>& glyphs) {
  glm::ivec2 pen(0);
  int rowHeight = 0;
  for (DrawnGlyph& glyph : glyphs) {
    const glm::ivec2 size = glyph.metrics.size;
    // A cell ending exactly at 1024 still fits; at pen 1000, one 40 wide starts the next row.
    if (pen.x + size.x > kAtlasWidth) {
      pen = {0, pen.y + rowHeight};
      rowHeight = 0;
    }
    glyph.metrics.corner = pen;
    pen.x += size.x;
    rowHeight = std::max(rowHeight, size.y);
  }
  return pen.y + rowHeight;
}

void copyCoverage(const DrawnGlyph& glyph, Image& atlas) {
  const glm::ivec2 origin = glyph.metrics.corner + kPadding;
  for (int row = 0; row < glyph.rows; ++row) {
    for (int x = 0; x < glyph.width; ++x) {
      const float coverage =
          glyph.coverage[static_cast<std::size_t>(row * glyph.width + x)] / 255.0f;
      // The bitmap's top row is the cell's highest.
      atlas.at(origin.x + x, origin.y + glyph.rows - 1 - row).a = coverage;
    }
  }
}

}  // namespace

std::optional<GlyphAtlas> drawGlyphAtlas(const std::string& fontFile) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  FT_Face face = nullptr;
  std::vector<DrawnGlyph> glyphs;
  bool complete = FT_New_Face(library, fontFile.c_str(), 0, &face) == 0 &&
                  FT_Set_Pixel_Sizes(face, 0, kPixelSize) == 0;
  FontMetrics metrics;
  if (complete) {
    metrics.pixelSize = kPixelSize;
    // FreeType gives 64ths of a pixel, rounded up here: 3590 becomes 57.
    metrics.lineHeight = static_cast<int>((face->size->metrics.height + 63) / 64);
    metrics.ascender = static_cast<int>((face->size->metrics.ascender + 63) / 64);
    for (char32_t codepoint : coveredCodepoints()) {
      std::optional<DrawnGlyph> glyph = drawGlyph(face, codepoint);
      complete = complete && glyph.has_value();
      if (glyph) glyphs.push_back(std::move(*glyph));
    }
  }
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!complete) return std::nullopt;

  // A height of a multiple of 8 keeps three mipmap levels of whole texels.
  const int height = (placeCells(glyphs) + 7) / 8 * 8;
  GlyphAtlas atlas{Image(kAtlasWidth, height), metrics};
  // Texels outside the glyphs are white too, so filtering across an edge blends only alpha and
  // leaves no dark fringe.
  atlas.image.paint([](float, float) { return glm::vec4(1.0f, 1.0f, 1.0f, 0.0f); });
  atlas.metrics.atlasSize = {kAtlasWidth, height};
  for (const DrawnGlyph& glyph : glyphs) {
    copyCoverage(glyph, atlas.image);
    atlas.metrics.glyphs.push_back(glyph.metrics);
  }
  return atlas;
}

}  // namespace hofwelt::datagen
