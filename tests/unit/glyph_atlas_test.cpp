// The glyph atlas and its metrics: drawn afresh, twice, they are the very bytes shipped
// under data/, so the files are what the generator makes from Debian's DejaVu Sans.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/GameFiles.h"
#include "render/FontMetrics.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ScratchFiles.h"
#include "tools/generate_data/GlyphAtlas.h"

namespace hofwelt {
namespace {

TEST(GlyphAtlasTest, MakesTheShippedBytesOnEveryRun) {
  const test::ScratchFiles scratch;
  std::string images[2];
  std::string metrics[2];
  for (int run = 0; run < 2; ++run) {
    const std::optional<datagen::GlyphAtlas> atlas =
        datagen::drawGlyphAtlas(datagen::kDejaVuSansFile);
    ASSERT_TRUE(atlas) << datagen::kDejaVuSansFile;
    const std::string path = scratch.path("glyphs" + std::to_string(run) + ".png");
    ASSERT_TRUE(atlas->image.savePng(path));
    images[run] = test::readFile(path);
    metrics[run] = formatFontMetrics(atlas->metrics);
  }
  EXPECT_EQ(images[0], images[1]);
  EXPECT_EQ(metrics[0], metrics[1]);
  const char* notMade = " is not what the generator makes: run it and commit the file";
  EXPECT_EQ(test::readFile(files::kGlyphAtlasImage.path), images[0])
      << files::kGlyphAtlasImage.path << notMade;
  EXPECT_EQ(test::readFile(files::kGlyphMetrics), metrics[0]) << files::kGlyphMetrics << notMade;
}

// What the words need of the font: every letter they use and the German ones.
TEST(GlyphAtlasTest, CoversPrintableAsciiAndTheGermanLetters) {
  const std::optional<FontMetrics> font = parseFontMetrics(test::readFile(files::kGlyphMetrics));
  ASSERT_TRUE(font);
  std::u32string wanted = U"ÄÖÜäöüßẞ„“–";
  for (char32_t c = 0x20; c <= 0x7E; ++c) wanted.push_back(c);
  for (char32_t c : wanted) {
    EXPECT_EQ(font->glyph(c).codepoint, c) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(GlyphAtlasTest, AnUnreadableFontGivesNoAtlas) {
  const test::ScratchFiles scratch;
  EXPECT_FALSE(datagen::drawGlyphAtlas(scratch.write("font.ttf", "not a font")));
  EXPECT_FALSE(datagen::drawGlyphAtlas(scratch.path("missing.ttf")));
}

}  // namespace
}  // namespace hofwelt
