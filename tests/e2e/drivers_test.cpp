// The game on OpenGL implementations other than the default llvmpipe: Mesa offering
// exactly OpenGL 3.3 and GLSL 3.30, zink (OpenGL on Vulkan, with state tracking and a
// shader path of its own) and softpipe (a rasteriser of its own). zink presents nothing
// an X screenshot can see here, so its pictures are the frame benchmark's, read back in
// its process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/WindowPlatform.h"
#include "tests/support/FindingMirla.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/Picture.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunChecks.h"
#include "tests/support/ScreenWords.h"

namespace hofwelt::test {
namespace {

namespace fs = std::filesystem;

using Environment = std::vector<std::pair<std::string, std::string>>;

// What a plain OpenGL 3.3 driver offers, without GL_ARB_shading_language_420pack, which
// became core only in 4.2.
const Environment kOpenGl33Only = {
    {"MESA_GL_VERSION_OVERRIDE", "3.3"},
    {"MESA_GLSL_VERSION_OVERRIDE", "330"},
    {"MESA_EXTENSION_OVERRIDE", "-GL_ARB_shading_language_420pack"},
};

// Two levels in 99.9 % of the pixels: what two correct rasterisers may round apart.
constexpr int kLevelTolerance = 2;
constexpr double kMostPixelsDiffering = 0.001;

// Sets variables for the processes a test starts, and restores them afterwards.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& variables) {
    for (const auto& [name, value] : variables) {
      const char* before = std::getenv(name.c_str());
      saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, before] : saved) {
      if (before) {
        setenv(name.c_str(), before->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

Environment operator+(Environment first, const Environment& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Sky in the upper part, lit meadow in the lower part.
void expectSkyAboveLitMeadow(const Picture& picture, const Region& sky) {
  EXPECT_GT(fractionOf(picture, sky, isSkyBlue), 0.8) << "no sky above";
  EXPECT_GT(fractionOf(picture, {0.0, 0.7, 1.0, 1.0}, isMeadowGreen), 0.8) << "no lit meadow below";
}

// The game's picture some frames after its first, standing at the start.
Picture firstFrameOfTheGame(const std::string& name) {
  // The game turns the view by the cursor's offset from the window centre.
  runCommand("xdotool mousemove 400 400");
  GameProcess game;
  if (game.waitForWindow().empty() || !game.waitForFirstFrame()) {
    ADD_FAILURE() << name << ": no picture\n" << game.standardError();
    return {};
  }
  // The farmer settles on the ground in the first frames.
  if (game.waitForStillPicture().empty()) ADD_FAILURE() << name << ": the view never comes to rest";
  const std::string path = screenshotDirectory() + "/" + name + ".png";
  EXPECT_TRUE(game.screenshot(path)) << path;
  expectCleanEnd(game.quitWithEscape(), 0);
  return loadPicture(path);
}

// The browser's first frame is compared with this one outside the words, where the
// page's keys differ from the desktop's: the boxes of the goal and of both keys blocks,
// one a line (left, top, width, height in pixels from the top-left corner), are left
// beside the picture.
void writeWordBoxes(const std::string& path) {
  std::vector<TextBlock> blocks = captionsAfter({});
  TextBlock pageKeys = blocks[kKeysBlock];
  pageKeys.text = keysText(kPageStartAndStopKeys);
  std::ofstream file(path);
  for (const TextBlock& block : {blocks[kGoalBlock], blocks[kKeysBlock], pageKeys}) {
    const PixelBox box = wordsLayout({block}).boxes[0];
    file << box.corner.x << " " << kGamePicture.y - box.corner.y - box.size.y << " " << box.size.x
         << " " << box.size.y << "\n";
  }
  EXPECT_TRUE(file.flush()) << path;
}

TEST(OpenGl33Only, FirstFrameIsTheDefaultDriversFirstFrame) {
  const Picture usual = firstFrameOfTheGame("first-frame-default-driver");
  writeWordBoxes(screenshotDirectory() + "/first-frame-default-driver-words.txt");
  Picture plain;
  {
    ScopedEnvironment driver(kOpenGl33Only);
    plain = firstFrameOfTheGame("first-frame-opengl-3.3-only");
  }
  ASSERT_FALSE(usual.empty());
  ASSERT_FALSE(plain.empty());
  expectSkyAboveLitMeadow(plain, {0.0, 0.0, 1.0, 0.3});
  EXPECT_LE(fractionDifferingBy(usual, plain, kLevelTolerance), kMostPixelsDiffering);
}

// MESA_DEBUG makes the driver report every error it raises on standard error, also the
// invalid enums that the game's own check lets pass.
TEST(OpenGl33Only, ScriptedSessionRaisesNoGlError) {
  ScopedEnvironment driver(kOpenGl33Only + Environment{{"MESA_DEBUG", "1"}});
  runCommand("xdotool mousemove 400 400");
  GameProcess game;
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  ASSERT_TRUE(game.waitForFirstFrame()) << game.standardError();

  for (const DebugSwitch& debugSwitch : kDebugSwitches) {
    for (const std::string& line : debugSwitch.lines) {
      EXPECT_TRUE(game.switchTo(debugSwitch.key, line, debugSwitch.lines))
          << debugSwitch.key << ": " << line;
    }
  }
  // Round to where she started, a little down at her body, and on until she shows; near
  // her, on into her spraying until touched. Steered by her hide, which fades once the jet
  // strikes her: from near by straight on meets her however she wanders.
  EXPECT_FALSE(lookForMirlaFromTheStart(game, "opengl-3.3-only-mirla", 11).empty())
      << "Mirla nowhere in view";
  EXPECT_TRUE(walkTowardsMirla(game, isNearMirla)) << "never came near Mirla";
  game.keyDown("space");
  EXPECT_TRUE(walkIntoMirla(game)) << game.standardOutput();
  game.keyUp("space");
  // A second of frames each: back off, spray the ground ahead, walk aside.
  EXPECT_TRUE(game.holdKeyForFrames("s", 60));
  EXPECT_TRUE(game.turnBy(0, 120));  // down at the ground ahead
  EXPECT_TRUE(game.holdKeyForFrames("space", 60));
  EXPECT_TRUE(game.holdKeyForFrames("a", 60));

  expectCleanEnd(game.quitWithEscape(), 0);
  EXPECT_EQ(game.standardError().find("Mesa"), std::string::npos) << game.standardError();
  EXPECT_EQ(game.standardError().find("OpenGL Error"), std::string::npos) << game.standardError();
}

#ifdef HOFWELT_FRAME_BENCH
const Environment kZink = {{"GALLIUM_DRIVER", "zink"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
const Environment kSoftpipe = {{"GALLIUM_DRIVER", "softpipe"}};
const char* const kScenarios[] = {"idle", "walk", "spray", "cow-fade"};

// Mirla's largest black patch covers some 1000 pixels where she stands in the benchmark's
// first view; no other black that size is anywhere in it.
void expectMirla(const Picture& picture) {
  EXPECT_FALSE(patchSizes(picture, isBlackHide, 500).empty()) << "Mirla not in view";
}

struct BenchRun {
  int exitCode = -1;
  std::string renderer;
  std::string directory;  // the pictures, the figures and the log
};

// A few frames of every scenario of the frame benchmark, from data/, on the driver the
// environment chooses. The spray scenario's holes are patterned by the clock in seconds:
// with the clock held still, every run cuts the same ones. GLFW's and the driver's
// monotonic clocks keep running.
BenchRun runFrameBench(const std::string& name, const Environment& driver,
                       const std::string& options) {
  BenchRun run;
  run.directory = (fs::path(HOFWELT_BUILD_DIR) / "driver-pictures" / name).string();
  fs::remove_all(run.directory);
  fs::create_directories(run.directory);
  const std::string figures = run.directory + "/figures.json";
  std::string command = "cd '" HOFWELT_DATA_DIR "' && env";
  for (const auto& [variable, value] : driver) command += " " + variable + "=" + value;
  command += " DONT_FAKE_MONOTONIC=1 faketime -f '2026-06-01 12:00:00' '" HOFWELT_FRAME_BENCH "' " +
             options + " --pictures '" + run.directory + "' --json '" + figures + "' > '" +
             run.directory + "/bench.log' 2>&1";
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string json = readFile(figures);
  const std::string key = "\"renderer\": \"";
  const std::size_t start = json.find(key);
  if (start != std::string::npos) {
    const std::size_t from = start + key.size();
    run.renderer = json.substr(from, json.find('"', from) - from);
  }
  return run;
}

class SecondDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runCommand("command -v faketime").empty())
        << "faketime is missing: tools/install-deps.sh installs it";
  }
};

TEST_F(SecondDriver, ZinkDrawsTheBenchmarkScenariosAsLlvmpipeDoes) {
  const std::string options = "--warmup 1 --frames 2";
  const BenchRun llvmpipe = runFrameBench("llvmpipe", {}, options);
  const BenchRun zink = runFrameBench("zink", kZink, options);
  ASSERT_EQ(llvmpipe.exitCode, 0) << readFile(llvmpipe.directory + "/bench.log");
  ASSERT_EQ(zink.exitCode, 0) << readFile(zink.directory + "/bench.log");
  ASSERT_EQ(llvmpipe.renderer.rfind("llvmpipe", 0), 0u) << llvmpipe.renderer;
  ASSERT_EQ(zink.renderer.rfind("zink", 0), 0u) << zink.renderer;

  for (const char* scenario : kScenarios) {
    SCOPED_TRACE(scenario);
    const Picture reference = loadPicture(llvmpipe.directory + "/" + scenario + ".ppm");
    const Picture second = loadPicture(zink.directory + "/" + scenario + ".ppm");
    ASSERT_FALSE(reference.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_LE(fractionDifferingBy(reference, second, kLevelTolerance), kMostPixelsDiffering);
  }
  // Two blank pictures would match as well.
  const Picture idle = loadPicture(llvmpipe.directory + "/idle.ppm");
  expectSkyAboveLitMeadow(idle, {0.0, 0.0, 1.0, 0.4});
  expectMirla(idle);
}

// softpipe is slow: one frame of the view on Mirla and the sun after one to settle in.
TEST_F(SecondDriver, SoftpipeShowsSkyAboveLitMeadowWithMirla) {
  const BenchRun softpipe =
      runFrameBench("softpipe", kSoftpipe, "--scenario idle --warmup 1 --frames 1");
  ASSERT_EQ(softpipe.exitCode, 0) << readFile(softpipe.directory + "/bench.log");
  ASSERT_EQ(softpipe.renderer, "softpipe");
  const Picture idle = loadPicture(softpipe.directory + "/idle.ppm");
  ASSERT_FALSE(idle.empty());
  expectSkyAboveLitMeadow(idle, {0.0, 0.0, 1.0, 0.4});
  expectMirla(idle);
}
#endif

}  // namespace
}  // namespace hofwelt::test
