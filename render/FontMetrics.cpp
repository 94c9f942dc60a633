/*
 * Writes font metrics as lines of text and reads them back, refusing a text at its first error.
 * formatFontMetrics and parseFontMetrics must agree on keywords, on the order of lines and on the
 * order of numbers within a line, so a change to one needs the same change in the other. Parsing
 * also establishes the rising code points that the lookup behind FontMetrics::glyph relies on.
 */
#include "render/FontMetrics.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace hofwelt {
namespace {

constexpr const char* kHeader = "hofwelt-glyphs 1";
// No texture the game draws with is larger, and no font it ships has more glyphs.
constexpr int kLargestAtlasSide = 16384;
constexpr long kMostGlyphs = 65536;
constexpr int kLargestMeasure = 4096;
constexpr char32_t kLastCodepoint = 0x10FFFF;

bool within(long value, long low, long high) { return value >= low && value <= high; }

// Reads one line of the named numbers, with nothing left over.
template <std::size_t N>
bool readLine(std::istringstream& lines, const char* keyword, std::array<long, N>& numbers) {
  // The line is cut out first, so that a missing number makes the read fail instead of being taken
  // from the next line.
  std::string line;
  if (!std::getline(lines, line)) return false;
  std::istringstream words(line);
  std::string word;
  if (!(words >> word) || word != keyword) return false;
  for (long& number : numbers) {
    // A number too large for long fails here as well, just as a word that is no number does.
    if (!(words >> number)) return false;
  }
  // Trailing blanks are skipped; anything else before the end of the line refuses it.
  return (words >> std::ws).eof();
}

// readGlyph has already bounded the values by 16384, so a sum reaches at most 32768 and cannot
// overflow. A cell of size 0 passes if its corner lies in the atlas or on its edge.
bool cellInsideAtlas(const GlyphMetrics& glyph, const glm::ivec2& atlas) {
  return glyph.corner.x >= 0 && glyph.corner.y >= 0 && glyph.size.x >= 0 && glyph.size.y >= 0 &&
         glyph.corner.x + glyph.size.x <= atlas.x && glyph.corner.y + glyph.size.y <= atlas.y;
}

std::optional<GlyphMetrics> readGlyph(std::istringstream& lines, const glm::ivec2& atlas) {
  std::array<long, 8> n{};
  if (!readLine(lines, "glyph", n)) return std::nullopt;
  if (!within(n[0], 0, kLastCodepoint)) return std::nullopt;
  // Corner, size and bearing share this wide range. Only a bearing may really be negative:
  // cellInsideAtlas refuses a negative corner or size afterwards.
  for (std::size_t k = 1; k < 7; ++k) {
    if (!within(n[k], -kLargestAtlasSide, kLargestAtlasSide)) return std::nullopt;
  }
  // The advance is in 1/64 texel, so its limit is 64 * 4096 = 262144.
  if (!within(n[7], 0, 64L * kLargestMeasure)) return std::nullopt;
  GlyphMetrics glyph{static_cast<char32_t>(n[0]),
                     {static_cast<int>(n[1]), static_cast<int>(n[2])},
                     {static_cast<int>(n[3]), static_cast<int>(n[4])},
                     {static_cast<int>(n[5]), static_cast<int>(n[6])},
                     static_cast<int>(n[7])};
  if (!cellInsideAtlas(glyph, atlas)) return std::nullopt;
  return glyph;
}

// The binary search needs glyphs sorted by code point. The pointer leads into the vector and is
// valid only until that changes.
const GlyphMetrics* find(const std::vector<GlyphMetrics>& glyphs, char32_t codepoint) {
  const auto found = std::lower_bound(
      glyphs.begin(), glyphs.end(), codepoint,
      [](const GlyphMetrics& glyph, char32_t wanted) { return glyph.codepoint < wanted; });
  return found != glyphs.end() && found->codepoint == codepoint ? &*found : nullptr;
}

}  // namespace

const GlyphMetrics& FontMetrics::glyph(char32_t codepoint) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const GlyphMetrics none;
  if (const GlyphMetrics* found = find(glyphs, codepoint)) return *found;
  const GlyphMetrics* questionMark = find(glyphs, U'?');
  return questionMark ? *questionMark : none;
}

std::string formatFontMetrics(const FontMetrics& metrics) {
  std::ostringstream text;
  text << kHeader << "\n"
       << "atlas " << metrics.atlasSize.x << " " << metrics.atlasSize.y << "\n"
       << "font " << metrics.pixelSize << " " << metrics.lineHeight << " " << metrics.ascender
       << "\n"
       << "glyphs " << metrics.glyphs.size() << "\n";
  for (const GlyphMetrics& glyph : metrics.glyphs) {
    // The cast writes the code point as a number, so 'A' becomes 65.
    text << "glyph " << static_cast<unsigned long>(glyph.codepoint) << " " << glyph.corner.x << " "
         << glyph.corner.y << " " << glyph.size.x << " " << glyph.size.y << " " << glyph.bearing.x
         << " " << glyph.bearing.y << " " << glyph.advance64 << "\n";
  }
  text << "end\n";
  return text.str();
}

std::optional<FontMetrics> parseFontMetrics(const std::string& text) {
  std::istringstream lines(text);
  std::string header;
  if (!std::getline(lines, header) || header != kHeader) return std::nullopt;
  std::array<long, 2> atlas{};
  std::array<long, 3> font{};
  std::array<long, 1> count{};
  if (!readLine(lines, "atlas", atlas) || !readLine(lines, "font", font) ||
      !readLine(lines, "glyphs", count)) {
    return std::nullopt;
  }
  // These checks come before the numbers are narrowed to int and before the count drives the loop
  // below.
  if (!within(atlas[0], 1, kLargestAtlasSide) || !within(atlas[1], 1, kLargestAtlasSide) ||
      !within(font[0], 1, kLargestMeasure) || !within(font[1], 1, kLargestMeasure) ||
      !within(font[2], 0, kLargestMeasure) || !within(count[0], 1, kMostGlyphs)) {
    return std::nullopt;
  }
  FontMetrics metrics;
  metrics.atlasSize = {static_cast<int>(atlas[0]), static_cast<int>(atlas[1])};
  metrics.pixelSize = static_cast<int>(font[0]);
  metrics.lineHeight = static_cast<int>(font[1]);
  metrics.ascender = static_cast<int>(font[2]);
  for (long k = 0; k < count[0]; ++k) {
    const std::optional<GlyphMetrics> glyph = readGlyph(lines, metrics.atlasSize);
    if (!glyph) return std::nullopt;
    // Demanding a strict rise refuses duplicates too, and keeps the list fit for the binary search
    // in find.
    if (!metrics.glyphs.empty() && glyph->codepoint <= metrics.glyphs.back().codepoint) {
      return std::nullopt;
    }
    metrics.glyphs.push_back(*glyph);
  }
  std::string end;
  // The closing line shows that the text was not cut short after the last glyph. Only white space
  // may follow it, and a final newline is optional.
  if (!std::getline(lines, end) || end != "end" || !(lines >> std::ws).eof()) return std::nullopt;
  if (!find(metrics.glyphs, U'?') || !find(metrics.glyphs, U' ')) return std::nullopt;
  return metrics;
}

}  // namespace hofwelt
