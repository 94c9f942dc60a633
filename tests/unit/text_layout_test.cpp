// The words' layout on the shipped font, without a window: where each block goes, how
// long lines break, and the sizes from the smallest window to the largest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/GameFiles.h"
#include "render/FontMetrics.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"
#include "tests/support/ReadFile.h"

namespace hofwelt {
namespace {

// Parses the shipped metrics once, on the first call; later calls return the same object.
// ADD_FAILURE does not return, unlike ASSERT_TRUE, which cannot be used where a value is returned,
// so a file that does not parse fails the first test that asks and hands empty metrics to the
// rest.
const FontMetrics& shippedFont() {
  static const FontMetrics font = [] {
    const std::optional<FontMetrics> parsed =
        parseFontMetrics(test::readFile(files::kGlyphMetrics));
    if (!parsed) ADD_FAILURE() << files::kGlyphMetrics << " does not parse";
    return parsed.value_or(FontMetrics{});
  }();
  return font;
}

// Lays out a single block and hands back its box by value, as the layout itself is gone after the
// call. The boxes come in the order of the blocks, so the only one is at 0.
PixelBox layOutOne(const TextBlock& block, const glm::ivec2& picture) {
  return layOutText(shippedFont(), {block}, picture).boxes.at(0);
}

// The quad's max is its far edge, not its last pixel, so it may equal the picture's size. A quad
// from x = 780 to 800 is still inside a picture 800 wide.
bool insidePicture(const GlyphQuad& quad, const glm::ivec2& picture) {
  return quad.min.x >= 0.0f && quad.min.y >= 0.0f && quad.max.x <= picture.x &&
         quad.max.y <= picture.y;
}

// The lines a block of m's takes, from its height: every line is as high.
int linesOf(const std::string& text, float size, const glm::ivec2& picture) {
  // The height of one line is taken off first, so whatever a box holds beyond its lines cancels
  // out. A block of three lines is then two line steps higher than one of "m", and 2 + 1 = 3;
  // rounding absorbs boxes being whole pixels.
  const int oneLine = layOutOne({"m", TextPlace::TopCentre, size}, picture).size.y;
  const float linePixels = static_cast<float>(shippedFont().lineHeight) * size *
                           textScale(picture) / static_cast<float>(shippedFont().pixelSize);
  const int height = layOutOne({text, TextPlace::TopCentre, size}, picture).size.y;
  return static_cast<int>(std::lround((height - oneLine) / linePixels)) + 1;
}

// The expected scales are the smaller of width / 800 and height / 600, held between 0.75 and 2.
// 640 x 480 gives 0.8 both ways; 800 x 800 gives 1 from its width although its height alone would
// allow 1.33; 1920 x 1080 gives 1.8 from its height, not 2.4.
TEST(TextLayoutTest, ScaleFollowsTheSmallerSideWithinItsBounds) {
  struct Case {
    glm::ivec2 picture;
    float scale;
  };
  for (const Case& c :
       {Case{{1, 1}, 0.75f}, Case{{1, 4000}, 0.75f}, Case{{640, 480}, 0.8f}, Case{{800, 600}, 1.0f},
        Case{{800, 800}, 1.0f}, Case{{1920, 1080}, 1.8f}, Case{{20000, 20000}, 2.0f}}) {
    EXPECT_FLOAT_EQ(textScale(c.picture), c.scale) << c.picture.x << " x " << c.picture.y;
  }
}

// Each place as the player finds it: the box against its edge or centre, within the margins.
TEST(TextLayoutTest, EachPlaceAtItsEdgeOrCentre) {
  const glm::ivec2 picture(800, 800);
  const int margin = 12;
  struct Case {
    TextPlace place;
    const char* name;
    // A plain function pointer, which only lambdas without captures convert to; that is why the
    // picture and the margin are passed in.
    bool (*where)(const PixelBox& box, const glm::ivec2& picture, int margin);
  };
  const Case cases[] = {
      {TextPlace::TopRight, "top right",
       [](const PixelBox& box, const glm::ivec2& picture, int margin) {
         // Pixels count upwards from the bottom left corner, so the box's top is its corner plus
         // its height.
         const int right = box.corner.x + box.size.x, top = box.corner.y + box.size.y;
         // With 800 pixels and a margin of 12 the right edge must lie in 780 to 796 and the top in
         // 780 to 800.
         return right <= picture.x - margin + 8 && right >= picture.x - margin - 8 &&
                top <= picture.y && top >= picture.y - margin - 8;
       }},
      {TextPlace::TopCentre, "top centre",
       [](const PixelBox& box, const glm::ivec2& picture, int margin) {
         // The centre test below compares doubled values, so an odd width needs no halving: a
         // difference of 2 is one pixel off centre.
         const int top = box.corner.y + box.size.y;
         // The top lies strictly between 748 and 778, which is below the band allowed for the top
         // right block, so the two do not share a line.
         return std::abs(2 * box.corner.x + box.size.x - picture.x) <= 2 &&
                top < picture.y - margin - 10 && top > picture.y - margin - 40;
       }},
      {TextPlace::UpperMiddle, "upper middle",
       [](const PixelBox& box, const glm::ivec2& picture, int) {
         // Three quarters of the way up: the doubled centre is held against 800 * 3 / 2 = 1200, so
         // the centre is at 600, give or take 10 pixels.
         return std::abs(2 * box.corner.x + box.size.x - picture.x) <= 2 &&
                std::abs(2 * box.corner.y + box.size.y - picture.y * 3 / 2) <= 20;
       }},
      {TextPlace::BottomLeft, "bottom left",
       [](const PixelBox& box, const glm::ivec2&, int margin) {
         // The lower edge lies strictly between 52 and 82, above the 20 pixels at most where the
         // bottom centre block begins.
         return std::abs(box.corner.x - margin) <= 8 && box.corner.y > margin + 40 &&
                box.corner.y < margin + 70;
       }},
      {TextPlace::BottomCentre, "bottom centre",
       [](const PixelBox& box, const glm::ivec2& picture, int margin) {
         return std::abs(2 * box.corner.x + box.size.x - picture.x) <= 2 && box.corner.y >= 0 &&
                box.corner.y <= margin + 8;
       }},
  };
  for (const Case& c : cases) {
    const PixelBox box = layOutOne({"Mirla ist da", c.place, 20.0f}, picture);
    // An empty or tiny box could meet some of the position checks by chance, so the words must
    // have a real width first.
    EXPECT_GT(box.size.x, 60) << c.name;
    EXPECT_TRUE(c.where(box, picture, margin))
        << c.name << ": " << box.corner.x << ", " << box.corner.y << " size " << box.size.x << " x "
        << box.size.y;
  }
}

// Long lines, a window narrower than a line or a word, the largest and smallest windows:
// the lines the block takes, and every glyph on the picture when a letter fits across.
TEST(TextLayoutTest, LongLinesBreakToFitTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    float size;
    glm::ivec2 picture;
    int lines;
  };
  // Ten equal words make the breaks easy to count. At 200 pixels wide the scale stops at 0.75 and
  // two words fit a line, hence five lines. A single word too wide for the picture is split
  // between letters, and in a picture one pixel wide each of the six letters takes a line while
  // the space adds none.
  const std::string tenWords = "mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm";
  const Case cases[] = {
      {"fits on one line", "mmmm mmmm", 20.0f, {800, 800}, 1},
      {"line feeds", "mmmm\nmmmm\nmmmm", 20.0f, {800, 800}, 3},
      {"long line, wide window", tenWords, 20.0f, {1920, 1080}, 1},
      {"long line, small window", tenWords, 20.0f, {640, 480}, 2},
      {"long line, narrow window", tenWords, 20.0f, {200, 800}, 5},
      {"word wider than the window", "mmmmmmmmmm", 20.0f, {100, 800}, 2},
      {"one pixel wide", "mmmm mm", 20.0f, {1, 4000}, 6},
      {"large words, largest window", tenWords, 32.0f, {1920, 1080}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linesOf(c.text, c.size, c.picture), c.lines) << c.name;
    // No letter fits across the one pixel picture, so only its line count is checked.
    if (c.picture.x < 20) continue;
    for (const GlyphQuad& quad :
         layOutText(shippedFont(), {{c.text, TextPlace::BottomCentre, c.size}}, c.picture).quads) {
      EXPECT_TRUE(insidePicture(quad, c.picture)) << c.name;
    }
  }
}

// The win line, large, reads on one line from 640 x 480 up.
TEST(TextLayoutTest, WinLineFitsFromTheSmallestWindowUp) {
  const std::string line = "Mirla wurde gefunden!!! - Spiel gewonnen.";
  for (const glm::ivec2& picture :
       {glm::ivec2(640, 480), glm::ivec2(800, 800), glm::ivec2(1920, 1080)}) {
    const TextLayout layout =
        layOutText(shippedFont(), {{line, TextPlace::UpperMiddle, 32.0f}}, picture);
    // 5 + 5 + 11 + 1 + 5 + 9 letters and signs; the five spaces give no quads.
    EXPECT_EQ(layout.quads.size(), 36u) << "every letter but the spaces";
    for (const GlyphQuad& quad : layout.quads) EXPECT_TRUE(insidePicture(quad, picture));
    const PixelBox& box = layout.boxes[0];
    // The step from one line to the next, in pixels. A box of one line may exceed it a little, but
    // a second line would add a whole step, so 1.5 steps tells the two apart.
    const float linePixels = static_cast<float>(shippedFont().lineHeight) * 32.0f *
                             textScale(picture) / static_cast<float>(shippedFont().pixelSize);
    EXPECT_LT(box.size.y, 1.5f * linePixels) << "one line";
    EXPECT_LT(box.corner.y + box.size.y, picture.y);
    EXPECT_GT(box.corner.y, picture.y / 2) << "in the upper half";
  }
}

// A glyph's size on the picture, which grows with the window between the bounds.
TEST(TextLayoutTest, GlyphsGrowWithTheWindow) {
  // Height of the quad of an H, which is its whole cell in the atlas and so includes the room for
  // the outline above and below the letter.
  const auto capitalHeight = [](const glm::ivec2& picture) {
    return layOutText(shippedFont(), {{"H", TextPlace::TopCentre, 20.0f}}, picture)
               .quads.at(0)
               .max.y -
           layOutText(shippedFont(), {{"H", TextPlace::TopCentre, 20.0f}}, picture)
               .quads.at(0)
               .min.y;
  };
  // The last check takes 2 * 6 * 0.8 * 20 / 48 = 4 pixels of outline room off this height, so the
  // cell must be more than 15 pixels high.
  const float small = capitalHeight({640, 480});
  // The ratios are those of the scales, whatever the font: 1.0 / 0.8 = 1.25 here and 1.8 / 0.8 =
  // 2.25 below.
  EXPECT_NEAR(capitalHeight({800, 600}) / small, 1.25f, 0.01f);
  EXPECT_NEAR(capitalHeight({1920, 1080}) / small, 2.25f, 0.01f);
  // At 640 x 480 a capital is some 12 pixels high, less the outline's room in its cell.
  EXPECT_GT(small - 2.0f * 6.0f * 0.8f * 20.0f / 48.0f, 11.0f);
}

// The fourth value of a block is its opacity. At 0 the block gives no quads, so the five counted
// are the letters of the second "Mirla", yet its box still has a size. A block of nothing but a
// space has a box of size zero.
TEST(TextLayoutTest, HiddenBlocksKeepTheirBoxButDrawNothing) {
  const TextLayout layout = layOutText(
      shippedFont(),
      {{"Mirla", TextPlace::TopCentre, 20.0f, 0.0f}, {"Mirla", TextPlace::BottomLeft, 20.0f, 0.5f}},
      {800, 800});
  EXPECT_GT(layout.boxes[0].size.x, 0);
  ASSERT_EQ(layout.quads.size(), 5u);
  for (const GlyphQuad& quad : layout.quads) EXPECT_FLOAT_EQ(quad.opacity, 0.5f);
  EXPECT_TRUE(layOutText(shippedFont(), {{" ", TextPlace::TopCentre}}, {800, 800}).boxes[0].size ==
              glm::ivec2(0));
}

// A letter the font lacks, and bytes that are no UTF-8, show as the question mark.
TEST(TextLayoutTest, UnknownLettersShowAsQuestionMarks) {
  // The cell in the atlas tells which glyph was chosen, whatever its size or place. Only the first
  // quad is looked at.
  const auto uvs = [](const std::string& text) {
    const GlyphQuad quad =
        layOutText(shippedFont(), {{text, TextPlace::TopCentre}}, {800, 800}).quads.at(0);
    return glm::vec4(quad.uvMin, quad.uvMax);
  };
  EXPECT_EQ(uvs("\xE2\x98\x83"), uvs("?"));  // a snowman
  EXPECT_EQ(uvs("\xC3"), uvs("?"));          // cut off
  // Shows that the font has letters beyond ASCII and that the checks above do not pass merely
  // because everything turns into a question mark.
  EXPECT_NE(uvs("\xC3\xA4"), uvs("?"));      // ä
}

// Every outline before any letter, so that no glyph's outline darkens its neighbour's
// letters; each quad two triangles with the quad's corners and cell.
TEST(TextLayoutTest, VerticesDrawEveryOutlineBeforeAnyLetter) {
  const TextLayout layout =
      layOutText(shippedFont(), {{"Mirla", TextPlace::TopCentre, 20.0f, 0.5f}}, {800, 800});
  const std::vector<TextVertex> vertices = textVertices(layout.quads);
  // Two passes over the quads with two triangles each: 5 letters give 60 vertices, 0 to 29 for the
  // outlines and 30 to 59 for the letters.
  ASSERT_EQ(vertices.size(), layout.quads.size() * 12);
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    // k / 6 counts quads through both passes, and the remainder brings the second pass back to the
    // first quad: vertex 37 is in quad 6, which is letter 1 again.
    const GlyphQuad& quad = layout.quads[(k / 6) % layout.quads.size()];
    EXPECT_EQ(vertices[k].letters, k < vertices.size() / 2 ? 0.0f : 1.0f) << k;
    EXPECT_FLOAT_EQ(vertices[k].opacity, 0.5f);
    EXPECT_TRUE(vertices[k].position.x == quad.min.x || vertices[k].position.x == quad.max.x);
    EXPECT_TRUE(vertices[k].position.y == quad.min.y || vertices[k].position.y == quad.max.y);
    // The cell's low edge must sit on the quad's low edge in each direction; a glyph mirrored or
    // upside down would fail here.
    EXPECT_EQ(vertices[k].uv.x == quad.uvMin.x, vertices[k].position.x == quad.min.x) << k;
    EXPECT_EQ(vertices[k].uv.y == quad.uvMin.y, vertices[k].position.y == quad.min.y) << k;
  }
  // The two triangles of the first quad cover it: its four corners are among their six.
  std::vector<glm::vec2> corners;
  // The checks above would also accept triangles that use the same corner twice, so the four
  // corners are looked for one by one.
  for (std::size_t k = 0; k < 6; ++k) corners.push_back(vertices[k].position);
  for (const glm::vec2& corner : {layout.quads[0].min, layout.quads[0].max,
                                  glm::vec2(layout.quads[0].min.x, layout.quads[0].max.y),
                                  glm::vec2(layout.quads[0].max.x, layout.quads[0].min.y)}) {
    EXPECT_NE(std::find(corners.begin(), corners.end(), corner), corners.end());
  }
}

TEST(Utf8Test, DecodesWellFormedAndReplacesTheRest) {
  struct Case {
    std::string bytes;
    std::u32string points;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows, and "e"
  // and "a" are such digits. Malformed input gives one U+FFFD per byte: two for the overlong C0
  // AF, three for the encoded surrogate ED A0 80, two for the cut off E2 80. Decoding goes on
  // after a bad byte, so the "a" behind 80 survives.
  for (const Case& c :
       {Case{"Gr\xC3\xBC\xC3\x9F"
             "e",
             U"Grüße"},
        Case{"\xE2\x80\x9E", U"„"}, Case{"\xF0\x9F\x90\x84", U"\U0001F404"},
        Case{"\x80"
             "a",
             U"\uFFFDa"},
        Case{"\xC0\xAF", U"\uFFFD\uFFFD"}, Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        Case{"\xE2\x80", U"\uFFFD\uFFFD"}, Case{"\xFF", U"\uFFFD"}}) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.points);
  }
}

TEST(FontMetricsTest, FormattedMetricsParseBack) {
  FontMetrics font;
  font.atlasSize = {64, 32};
  font.pixelSize = 16;
  font.lineHeight = 19;
  font.ascender = 15;
  // Code points ascend and the question mark is among them, as the parser demands both.
  font.glyphs = {{U' ', {0, 0}, {0, 0}, {-2, -2}, 320}, {U'?', {0, 0}, {12, 18}, {-1, -3}, 500}};
  const std::optional<FontMetrics> parsed = parseFontMetrics(formatFontMetrics(font));
  ASSERT_TRUE(parsed);
  // Comparing the texts covers every value the format writes without comparing the structs field
  // by field.
  EXPECT_EQ(formatFontMetrics(*parsed), formatFontMetrics(font));
  // A code point without a glyph of its own gets the question mark's.
  EXPECT_EQ(parsed->glyph(U'x').codepoint, U'?');
}

TEST(FontMetricsTest, BrokenFilesParseToNothing) {
  const std::string good =
      "hofwelt-glyphs 1\natlas 64 32\nfont 16 19 15\nglyphs 2\n"
      "glyph 32 0 0 0 0 -2 -2 320\nglyph 63 0 0 12 18 -1 -3 500\nend\n";
  // The unbroken text must parse, or the cases below would be refused for a reason they share and
  // prove nothing.
  ASSERT_TRUE(parseFontMetrics(good));
  // Changes the first occurrence in a copy. If `from` is not in the text, find gives npos and
  // replace throws, so a mistyped case cannot pass as the unchanged text.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
  };
  // Limits worked out: a cell at 60 that is 12 wide ends at 72, past the atlas's 64; glyph 31
  // comes after 32; 1114112 is 0x110000, one past the last code point. Turning glyph 63 into 64
  // keeps the order, so only the question mark is missing.
  const Case cases[] = {
      {"empty", ""},
      {"another header", replaced("hofwelt-glyphs 1", "hofwelt-glyphs 2")},
      {"cut off", good.substr(0, good.size() / 2)},
      {"no end", replaced("end\n", "")},
      {"more after the end", good + "glyph 64 0 0 1 1 0 0 1\n"},
      {"fewer glyphs than counted", replaced("glyphs 2", "glyphs 3")},
      {"a cell beyond the atlas", replaced("0 0 12 18", "60 0 12 18")},
      {"a negative cell", replaced("0 0 12 18", "-1 0 12 18")},
      {"a huge atlas", replaced("atlas 64 32", "atlas 64 99999999")},
      {"no question mark", replaced("glyph 63", "glyph 64")},
      {"out of order", replaced("glyph 63", "glyph 31")},
      {"a word for a number", replaced("font 16 19 15", "font 16 nineteen 15")},
      {"a number too many", replaced("font 16 19 15", "font 16 19 15 4")},
      {"a code point beyond Unicode", replaced("glyph 63", "glyph 1114112")},
      {"no glyphs", "hofwelt-glyphs 1\natlas 64 32\nfont 16 19 15\nglyphs 0\nend\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(parseFontMetrics(c.text)) << c.name;
}

}  // namespace
}  // namespace hofwelt
