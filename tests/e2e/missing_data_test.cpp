// The real game started on a copy of data/ with one file removed: essential files end
// the run with a message naming them and exit code 1; a missing image only looks wrong,
// a missing sound stays silent, named once on the console, and a missing or broken glyph
// file, named once too, leaves the picture without words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/GameFiles.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunChecks.h"
#include "tests/support/ScreenWords.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The files without which the game cannot start: its models, the heightmap and every
// shader source, each once.
std::vector<const char*> essentialFiles() {
  std::vector<const char*> essential(files::kModels.begin(), files::kModels.end());
  essential.push_back(files::kHeightmapImage.path);
  for (const files::ShaderSources& program : files::kShaderPrograms) {
    for (const char* source : {program.vertex, program.fragment}) {
      const auto listed = [source](const char* path) { return std::string_view(path) == source; };
      if (std::none_of(essential.begin(), essential.end(), listed)) essential.push_back(source);
    }
  }
  return essential;
}

// Every image the game draws: all it reads but the heightmap.
std::vector<const char*> drawnImages() {
  std::vector<const char*> drawn;
  for (const files::Image& image : files::kImages) {
    if (std::string_view(image.path) != files::kHeightmapImage.path) drawn.push_back(image.path);
  }
  return drawn;
}

// The parameter is a path relative to data/ and does two jobs: it picks the file to remove and is
// the text looked for in the error output. Each list of files needs its own fixture class, since a
// suite is instantiated by class.
class MissingEssentialFile : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingEssentialFile, EndsWithAMessageNamingItAndCodeOne) {
  const std::string data = copyDataDirectory("missing");
  // The file must go before the process starts, as the game is given this copy as its data.
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  // Waiting for the exit first means the error output is complete when it is searched.
  expectCleanEnd(game.waitForExit(90s), 1);
  EXPECT_NE(game.standardError().find(GetParam()), std::string::npos) << game.standardError();
  // Standard input is not a console, so nobody could answer a pause prompt.
  EXPECT_EQ(game.standardOutput().find("to continue"), std::string::npos) << game.standardOutput();
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(ModelsShadersAndHeightmap, MissingEssentialFile,
                         ::testing::ValuesIn(essentialFiles()));

class MissingImage : public ::testing::TestWithParam<const char*> {};

// Unlike an essential file, an image must not stop loading, so the case follows the game through
// window, first frame and a normal quit.
TEST_P(MissingImage, LeavesTheGameRunning) {
  const std::string data = copyDataDirectory("missing-image");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  EXPECT_TRUE(game.waitForFirstFrame()) << game.standardError();
  // A first frame alone would not show that the game stayed up after drawing it.
  EXPECT_TRUE(game.running()) << game.standardError();
  // Code 0 tells a quit by the player from the code 1 of a failed start.
  expectCleanEnd(game.quitWithEscape(), 0);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Images, MissingImage, ::testing::ValuesIn(drawnImages()));

class MissingSound : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingSound, IsNamedOnceAndTheGamePlaysOn) {
  const std::string data = copyDataDirectory("missing-sound");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  expectFrameLoopUntilClosed(game);
  // Counted after the frame loop has run, so a message repeated during play would fail here too.
  expectNamedOnce(game, GetParam());
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MissingSound, ::testing::ValuesIn(files::kSounds));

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

INSTANTIATE_TEST_SUITE_P(Glyphs, MissingOrBrokenGlyphs,
                         ::testing::Values(GlyphFileCase{"AtlasMissing", "Fonts/glyphs.png"},
                                           GlyphFileCase{"MetricsMissing", "Fonts/glyphs.txt"},
                                           GlyphFileCase{"AtlasCutOff", "Fonts/glyphs.png", nullptr,
                                                         5000},
                                           GlyphFileCase{"AtlasOfAnotherSize", "Fonts/glyphs.png",
                                                         nullptr, 0, "Textures/wasser.png"},
                                           GlyphFileCase{"MetricsCutOff", "Fonts/glyphs.txt",
                                                         "hofwelt-glyphs 1\natlas 1024"}),
                         [](const ::testing::TestParamInfo<GlyphFileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hofwelt::test
