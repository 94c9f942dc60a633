// The real game started on a copy of data/ with one file removed: essential files end
// the run with a message naming them and exit code 1; a missing image only looks wrong,
// and a missing sound stays silent, named once on the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/GameFiles.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunChecks.h"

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

INSTANTIATE_TEST_SUITE_P(ModelsShadersAndHeightmap, MissingEssentialFile,
                         ::testing::ValuesIn(essentialFiles()));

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

INSTANTIATE_TEST_SUITE_P(Images, MissingImage, ::testing::ValuesIn(drawnImages()));

class MissingSound : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingSound, IsNamedOnceAndTheGamePlaysOn) {
  const std::string data = copyDataDirectory("missing-sound");
  fs::remove(fs::path(data) / GetParam());
  GameProcess game({}, data);
  expectFrameLoopUntilClosed(game);
  expectNamedOnce(game, GetParam());
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MissingSound, ::testing::ValuesIn(files::kSounds));

}  // namespace
}  // namespace hofwelt::test
