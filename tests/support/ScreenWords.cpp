/*
 * Decides whether a picture shows given words by comparing its brightness on the glyphs' strokes
 * with that just round them. Captions become text blocks, the layout turns these into quads, and
 * the glyph atlas tells which pixels of each quad a stroke covers. The font and the atlas are
 * loaded on first use and kept for the rest of the program. Layout rows count from the bottom and
 * picture rows from the top, so each comparison between them flips the row. The remaining measures
 * leave out the text boxes, to judge the scene without its words.
 */
#include "tests/support/ScreenWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/GameFiles.h"
#include "render/FontMetrics.h"
#include "render/ImageFile.h"
#include "tests/support/ReadFile.h"

namespace hofwelt::test {
namespace {

// The project's glyph files, which every build and release ships as they are: a released
// game may read its own copy from a folder the test does not know.
const std::optional<FontMetrics>& gameFont() {
  // Parsed once, so a failure is recorded in the test that asks first; later callers just get the
  // empty value.
  static const std::optional<FontMetrics> font = [] {
    const std::string path = std::string(HOFWELT_DATA_DIR) + "/" + files::kGlyphMetrics;
    std::optional<FontMetrics> parsed = parseFontMetrics(readFile(path));
    if (!parsed) ADD_FAILURE() << path << " does not parse";
    return parsed;
  }();
  return font;
}

const ImageData& gameAtlas() {
  static const ImageData atlas = readImageData(
      std::string(HOFWELT_DATA_DIR) + "/" + files::kGlyphAtlasImage.path, Mipmaps::Skip);
  return atlas;
}

// The atlas's coverage, 0 .. 1, at picture point `point` (from the lower-left corner) of
// `quad`, nearest texel; 0 outside the quad.
double coverageAt(const GlyphQuad& quad, const glm::vec2& point) {
  const ImageData& atlas = gameAtlas();
  // The upper edges are excluded, so a quad without width or height contains no point and the
  // division below never meets a zero size.
  if (atlas.empty() || point.x < quad.min.x || point.y < quad.min.y || point.x >= quad.max.x ||
      point.y >= quad.max.y) {
    return 0.0;
  }
  // A point's place in the quad carries over to the atlas: x = 15 in a quad from 10 to 20 reads
  // halfway between uvMin.x and uvMax.x.
  const glm::vec2 uv = glm::mix(quad.uvMin, quad.uvMax, (point - quad.min) / (quad.max - quad.min));
  // A coordinate of 1.0 would otherwise give the column just past the last.
  const int x = std::min(static_cast<int>(uv.x * atlas.width), atlas.width - 1);
  const int y = std::min(static_cast<int>(uv.y * atlas.height), atlas.height - 1);
  // Coverage is the fourth byte of each four-byte texel.
  return atlas.pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3] / 255.0;
}

struct Mean {
  double sum = 0.0;
  long count = 0;
  void add(double value) {
    sum += value;
    ++count;
  }
  double value() const { return count > 0 ? sum / count : 0.0; }
};

}  // namespace

std::vector<TextBlock> captionsAfter(const CaptionFacts& facts) {
  // A fresh object on each call, so no earlier caption carries over.
  Captions captions;
  captions.advance(facts);
  return captions.blocks();
}

TextLayout wordsLayout(const std::vector<TextBlock>& blocks, const glm::ivec2& picture) {
  // One empty box for each block, so callers can still index the boxes by block when the font is
  // missing.
  if (!gameFont()) return {std::vector<GlyphQuad>{}, std::vector<PixelBox>(blocks.size())};
  return layOutText(*gameFont(), blocks, picture);
}

std::vector<GlyphQuad> quadsOf(std::vector<TextBlock> blocks, CaptionBlock block,
                               const glm::ivec2& picture) {
  TextBlock whole = blocks.at(block);
  // Full opacity, whatever stage of a fade the block was in.
  whole.opacity = 1.0f;
  return wordsLayout({whole}, picture).quads;
}

// A core pixel has its centre on a glyph's stroke; a rim pixel is clear of the glyph a
// pixel round, but meets it within two, where the outline is darkest.
double wordContrast(const Picture& picture, const std::vector<GlyphQuad>& quads) {
  Mean core, rim;
  for (const GlyphQuad& quad : quads) {
    for (int row = static_cast<int>(quad.min.y); row < static_cast<int>(std::ceil(quad.max.y));
         ++row) {
      for (int x = static_cast<int>(quad.min.x); x < static_cast<int>(std::ceil(quad.max.x)); ++x) {
        // Row 0 of the layout is the lowest: in a picture 800 high it is y = 799.
        const int y = picture.height - 1 - row;
        // Quads may reach past the picture's edge; those pixels are left out.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
        const glm::vec2 centre(x + 0.5f, row + 0.5f);
        const double here = coverageAt(quad, centre);
        // Both are the highest coverage found: round1 over the pixel and its eight neighbours,
        // within2 over the eight points two steps away. Only this quad's glyph is looked up, so a
        // neighbouring letter is not noticed.
        double round1 = here, within2 = 0.0;
        for (const glm::vec2& step :
             {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(1, 1),
              glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
          round1 = std::max(round1, coverageAt(quad, centre + step));
          within2 = std::max(within2, coverageAt(quad, centre + 2.0f * step));
        }
        if (here >= 0.8) core.add(picture.at(x, y).brightness());
        // Pixels that are neither core nor rim, such as the soft edge of a stroke, count for
        // nothing.
        if (round1 == 0.0 && within2 >= 0.5) rim.add(picture.at(x, y).brightness());
      }
    }
  }
  // Means over fewer than 20 pixels say too little, so they count as no contrast, as does an empty
  // list of quads. A core mean of 230 against a rim mean of 40 gives 190.
  return core.count >= 20 && rim.count >= 20 ? core.value() - rim.value() : 0.0;
}

bool showsWords(const Picture& picture, const std::vector<GlyphQuad>& quads) {
  // A contrast between the two limits, say 60, satisfies neither this check nor the next, so
  // half-faded words count as neither shown nor gone.
  return wordContrast(picture, quads) >= kWordsShown;
}

bool showsNoWords(const Picture& picture, const std::vector<GlyphQuad>& quads) {
  // An empty picture has contrast 0 and would otherwise pass as showing no words.
  return !picture.empty() && wordContrast(picture, quads) < kWordsGone;
}

namespace {

// Visits the pixels of `region` (x, y from the top row) outside every box.
template <typename Visit>
void forEachPixelOutside(const Picture& picture, const Region& region,
                         const std::vector<PixelBox>& boxes, Visit visit) {
  for (int y = static_cast<int>(region.top * picture.height);
       y < static_cast<int>(region.bottom * picture.height); ++y) {
    const int row = picture.height - 1 - y;
    for (int x = static_cast<int>(region.left * picture.width);
         x < static_cast<int>(region.right * picture.width); ++x) {
      bool inBox = false;
      for (const PixelBox& box : boxes) {
        // Boxes include their lower-left corner and exclude the far edges: a box at 10 with size 5
        // covers columns 10 to 14.
        inBox = inBox || (x >= box.corner.x && x < box.corner.x + box.size.x &&
                          row >= box.corner.y && row < box.corner.y + box.size.y);
      }
      if (!inBox) visit(x, y);
    }
  }
}

}  // namespace

double fractionOutside(const Picture& picture, const Region& region,
                       const std::vector<PixelBox>& boxes,
                       const std::function<bool(const Rgb&)>& predicate) {
  // The mean of ones and zeros is the fraction: 3 passing pixels of 12 give 0.25. If the boxes
  // cover the whole region, the result is 0.
  Mean passing;
  forEachPixelOutside(picture, region, boxes,
                      [&](int x, int y) { passing.add(predicate(picture.at(x, y)) ? 1.0 : 0.0); });
  return passing.value();
}

double meanDifferenceOutside(const Picture& a, const Picture& b,
                             const std::vector<PixelBox>& boxes) {
  if (a.width != b.width || a.height != b.height) return 255.0;
  Mean difference;
  forEachPixelOutside(a, {0.0, 0.0, 1.0, 1.0}, boxes, [&](int x, int y) {
    const Rgb p = a.at(x, y), q = b.at(x, y);
    // Averaged over the three channels first, which keeps the result on the same 0..255 scale as
    // meanDifference.
    difference.add(
        (std::fabs(p.red - q.red) + std::fabs(p.green - q.green) + std::fabs(p.blue - q.blue)) /
        3.0);
  });
  return difference.value();
}

}  // namespace hofwelt::test
