// The real game started on a copy of data/ with one file removed: essential files end
// the run with a message naming them and exit code 1; a missing image only looks wrong,
// and a missing sound stays silent, named once on the console.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameProcess.h"
#include "tests/support/RunChecks.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

// Without a name generator the cases are numbered by position: Textures/heightmap.png, fourth in
// the list, runs as case 3, and an entry put before it shifts that number.
INSTANTIATE_TEST_SUITE_P(
    ModelsShadersAndHeightmap, MissingEssentialFile,
    ::testing::Values("Objects/cow_body.obj", "Objects/cow_tail.obj", "Objects/sun.obj",
                      "Textures/heightmap.png", "mask_shader.vert", "mask_shader.frag",
                      "simple_shader.vert", "simple_shader.frag", "debug_shader.vert",
                      "debug_shader.frag", "lensFlare.vert", "lensFlare.frag",
                      "lensFlareLight.frag", "particleShader.vert", "particleShader.frag",
                      "shadow.vert", "shadow.frag", "skybox_shader.vert", "skybox_shader.frag"));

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
  // Counted after the frame loop has run, so a message repeated during play would fail here too.
  expectNamedOnce(game, GetParam());
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MissingSound,
                         ::testing::Values("Sounds/hose.ogg", "Sounds/moo.ogg",
                                           "Sounds/moo_happy.ogg", "Sounds/step.ogg",
                                           "Sounds/meadow.ogg"));

}  // namespace
}  // namespace hofwelt::test
