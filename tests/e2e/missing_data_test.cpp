// The real game started on a copy of data/ with one file removed: essential files end
// the run with a message naming them and exit code 1; a missing image only looks wrong,
// a missing sound stays silent, named once on the console, and a missing or broken glyph
// file, named once too, leaves the picture without words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/RunChecks.h"
#include "tests/support/ScreenWords.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class MissingEssentialFile : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingEssentialFile, EndsWithAMessageNamingItAndCodeOne) {
  const std::string data = copyDataDirectory("missing");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  expectCleanEnd(game.waitForExit(90s), 1);
  EXPECT_NE(game.standardError().find(GetParam()), std::string::npos) << game.standardError();
  // Standard input is not a console, so nobody could answer a pause prompt.
  EXPECT_EQ(game.standardOutput().find("to continue"), std::string::npos) << game.standardOutput();
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    ModelsShadersAndHeightmap, MissingEssentialFile,
    ::testing::Values("Objects/cow_body.obj", "Objects/cow_tail.obj", "Objects/sun.obj",
                      "Textures/heightmap.png", "mask_shader.vert", "mask_shader.frag",
                      "simple_shader.vert", "simple_shader.frag", "debug_shader.vert",
                      "debug_shader.frag", "lensFlare.vert", "lensFlare.frag",
                      "lensFlareLight.frag", "particleShader.vert", "particleShader.frag",
                      "shadow.vert", "shadow.frag", "skybox_shader.vert", "skybox_shader.frag",
                      "text.vert", "text.frag"));

class MissingImage : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingImage, LeavesTheGameRunning) {
  const std::string data = copyDataDirectory("missing-image");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  EXPECT_TRUE(game.waitForFirstFrame()) << game.standardError();
  EXPECT_TRUE(game.running()) << game.standardError();
  expectCleanEnd(game.quitWithEscape(), 0);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Images, MissingImage,
                         ::testing::Values("Textures/cow_body.jpg", "Textures/cow_tail.jpg",
                                           "Textures/terrain_surface.jpg", "Textures/white_sun.jpg",
                                           "Textures/wasser.png",
                                           "Textures/chromatic_distortion.jpg", "Skybox/top.jpg",
                                           "Skybox/back.jpg"));

class MissingSound : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingSound, IsNamedOnceAndTheGamePlaysOn) {
  const std::string data = copyDataDirectory("missing-sound");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  expectFrameLoopUntilClosed(game);
  expectNamedOnce(game, GetParam());
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MissingSound,
                         ::testing::Values("Sounds/hose.ogg", "Sounds/moo.ogg",
                                           "Sounds/moo_happy.ogg", "Sounds/step.ogg",
                                           "Sounds/meadow.ogg"));

struct GlyphFileCase {
  const char* name;
  const char* file;
  // What becomes of it: these contents, its first bytes kept, another data file in its
  // place; none of them removes it.
  const char* contents = nullptr;
  std::size_t keptBytes = 0;
  const char* copiedFrom = nullptr;
};

void PrintTo(const GlyphFileCase& c, std::ostream* out) { *out << c.name; }

class MissingOrBrokenGlyphs : public ::testing::TestWithParam<GlyphFileCase> {};

// The goal line would show in the first frame: it does not, nor anything else of the
// words, and every line still reaches the console.
TEST_P(MissingOrBrokenGlyphs, AreNamedOnceAndTheGamePlaysOnWithoutWords) {
  const GlyphFileCase& c = GetParam();
  const std::string data = copyDataDirectory("missing-glyphs");
  const fs::path file = fs::path(data) / c.file;
  if (c.contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
  } else if (c.keptBytes > 0) {
    fs::resize_file(file, c.keptBytes);
  } else if (c.copiedFrom) {
    fs::copy_file(fs::path(data) / c.copiedFrom, file, fs::copy_options::overwrite_existing);
  } else {
    fs::remove(file);
  }
  GameProcess game({}, data);
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  ASSERT_TRUE(game.waitForFirstFrame()) << game.standardError();
  const Picture first = game.picture();
  const std::vector<TextBlock> starting = captionsAfter({});
  EXPECT_TRUE(showsNoWords(first, quadsOf(starting, kGoalBlock)))
      << wordContrast(first, quadsOf(starting, kGoalBlock));
  EXPECT_TRUE(showsNoWords(first, quadsOf(starting, kKeysBlock)));
  expectFrameLoopUntilClosed(game);
  expectNamedOnce(game, c.file);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, MissingOrBrokenGlyphs,
    ::testing::Values(GlyphFileCase{"AtlasMissing", "Fonts/glyphs.png"},
                      GlyphFileCase{"MetricsMissing", "Fonts/glyphs.txt"},
                      GlyphFileCase{"AtlasCutOff", "Fonts/glyphs.png", nullptr, 5000},
                      GlyphFileCase{"AtlasOfAnotherSize", "Fonts/glyphs.png", nullptr, 0,
                                    "Textures/wasser.png"},
                      GlyphFileCase{"MetricsCutOff", "Fonts/glyphs.txt", "hofwelt-glyphs 1\natlas 1024"}),
    [](const ::testing::TestParamInfo<GlyphFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hofwelt::test
