// The real game on a copy of data/ with one file damaged, as a player might leave it: a
// model, the heightmap or a shader ends the run with a message naming the file and exit
// code 1; an image leaves an empty texture and the game runs on, and so does a
// composition shader without one of its brightness uniforms; a sound stays silent, named
// once on the console, and the game runs on. Never a signal, a hang or a
// sanitizer report (HOFWELT_GAME may name a sanitizer build of the game).
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/PictureFile.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunChecks.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

enum class Damage {
  Empty,
  Truncated,        // the first half kept
  Picture,          // replaced by one of the game's JPEG images
  RandomBytes,      // 4 KiB of noise
  GiantPicture,     // 4097 x 4097 pixels: a valid image, more vertices than a terrain takes
  OverwidePicture,  // 16385 x 2 pixels: wider than any texture
};

enum class Outcome { RunsOn, RunsOnNamingTheFileOnce, EndsNamingTheFile };

struct DamagedFiles {
  std::vector<const char*> paths;
  std::vector<Damage> damages;
  Outcome outcome;
};

struct HostileCase {
  std::string path;
  Damage damage;
  Outcome outcome;
};

// Every damage to every essential file would start the game some 80 times, so the
// shaders share the damages out between them.
const DamagedFiles kDamagedFiles[] = {
    {{"Objects/cow_body.obj", "Objects/cow_tail.obj", "Objects/sun.obj"},
     {Damage::Empty, Damage::Truncated, Damage::Picture, Damage::RandomBytes},
     Outcome::EndsNamingTheFile},
    {{"Textures/heightmap.png"},
     {Damage::Empty, Damage::Truncated, Damage::RandomBytes, Damage::GiantPicture,
      Damage::OverwidePicture},
     Outcome::EndsNamingTheFile},
    // Any picture is a heightmap.
    {{"Textures/heightmap.png"}, {Damage::Picture}, Outcome::RunsOn},
    {{"mask_shader.vert", "simple_shader.frag", "lensFlare.vert", "shadow.frag"},
     {Damage::Empty},
     Outcome::EndsNamingTheFile},
    {{"mask_shader.frag", "debug_shader.vert", "particleShader.frag", "skybox_shader.vert"},
     {Damage::Truncated},
     Outcome::EndsNamingTheFile},
    {{"simple_shader.vert", "lensFlare.frag", "shadow.vert"},
     {Damage::Picture},
     Outcome::EndsNamingTheFile},
    {{"debug_shader.frag", "particleShader.vert", "skybox_shader.frag", "lensFlareLight.frag"},
     {Damage::RandomBytes},
     Outcome::EndsNamingTheFile},
    {{"Textures/cow_body.jpg", "Textures/cow_tail.jpg", "Textures/terrain_surface.jpg",
      "Textures/white_sun.jpg", "Textures/wasser.png", "Textures/chromatic_distortion.jpg",
      "Skybox/bottom.jpg", "Skybox/right.jpg", "Skybox/front.jpg", "Skybox/left.jpg",
      "Skybox/top.jpg", "Skybox/back.jpg"},
     {Damage::RandomBytes},
     Outcome::RunsOn},
    {{"Textures/wasser.png", "Skybox/front.jpg"}, {Damage::Truncated}, Outcome::RunsOn},
    {{"Textures/cow_body.jpg"}, {Damage::OverwidePicture}, Outcome::RunsOn},
    // A picture stands for any other format renamed.
    {{"Sounds/hose.ogg", "Sounds/meadow.ogg"},
     {Damage::Empty, Damage::Picture},
     Outcome::RunsOnNamingTheFileOnce},
    {{"Sounds/moo.ogg", "Sounds/moo_happy.ogg", "Sounds/step.ogg"},
     {Damage::Truncated, Damage::RandomBytes},
     Outcome::RunsOnNamingTheFileOnce},
};

std::vector<HostileCase> hostileCases() {
  std::vector<HostileCase> cases;
  for (const DamagedFiles& files : kDamagedFiles) {
    for (const char* path : files.paths) {
      for (Damage damage : files.damages) cases.push_back({path, damage, files.outcome});
    }
  }
  return cases;
}

const char* damageName(Damage damage) {
  switch (damage) {
    case Damage::Empty:
      return "Empty";
    case Damage::Truncated:
      return "Truncated";
    case Damage::Picture:
      return "Picture";
    case Damage::RandomBytes:
      return "RandomBytes";
    case Damage::GiantPicture:
      return "GiantPicture";
    case Damage::OverwidePicture:
      return "OverwidePicture";
  }
  return "";
}

void PrintTo(const HostileCase& hostile, std::ostream* out) {
  *out << hostile.path << " " << damageName(hostile.damage);
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
  std::string name = info.param.path + "_" + damageName(info.param.damage);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same noise in every run, so a failure can be repeated.
std::string randomBytes() {
  std::mt19937 generator(9);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// A black grey-scale PNG: a few kilobytes on disk however many pixels it has.
void writeBlackPng(const fs::path& path, int width, int height) {
  savePicture(path.string(), FIF_PNG, 8, width, height, [](int, int) {
    return Rgba{0, 0, 0, 255};
  });
}

void damageFile(const fs::path& file, Damage damage) {
  switch (damage) {
    case Damage::Empty:
      writeBytes(file, "");
      break;
    case Damage::Truncated: {
      const std::string bytes = readFile(file.string());
      writeBytes(file, bytes.substr(0, bytes.size() / 2));
      break;
    }
    case Damage::Picture:
      fs::copy_file(fs::path(HOFWELT_DATA_DIR) / "Textures/white_sun.jpg", file,
                    fs::copy_options::overwrite_existing);
      break;
    case Damage::RandomBytes:
      writeBytes(file, randomBytes());
      break;
    case Damage::GiantPicture:
      writeBlackPng(file, 4097, 4097);
      break;
    case Damage::OverwidePicture:
      writeBlackPng(file, 16385, 2);
      break;
  }
}

void expectEndNamingTheFile(GameProcess& game, const std::string& path) {
  expectCleanEnd(game.waitForExit(60s), 1);
  EXPECT_NE(game.standardError().find(path), std::string::npos) << game.standardError();
}

const DisplayConnection heldDisplay;

class HostileData : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, RunsOnOrEndsNamingTheFile) {
  const HostileCase& hostile = GetParam();
  const std::string data = copyDataDirectory("hostile");
  damageFile(fs::path(data) / hostile.path, hostile.damage);
  {
    GameProcess game({}, data);
    if (hostile.outcome == Outcome::EndsNamingTheFile) {
      expectEndNamingTheFile(game, hostile.path);
    } else {
      expectFrameLoopUntilClosed(game);
    }
    if (hostile.outcome == Outcome::RunsOnNamingTheFileOnce) {
      expectNamedOnce(game, hostile.path);
    }
    expectNoSanitizerReport(game);
  }
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, HostileData, ::testing::ValuesIn(hostileCases()), caseName);

// Replaces the one occurrence of `from` in `text`; false when there is none.
bool replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// A composition program may leave a brightness out, as someone trying a new look would:
// the game draws without it instead of stopping.
TEST(HostileShader, CompositionWithoutTheHaloBrightnessStillDraws) {
  const std::string data = copyDataDirectory("no-halo");
  const fs::path composition = fs::path(data) / "lensFlare.frag";
  std::string source = readFile(composition.string());
  ASSERT_TRUE(replaceOnce(source, "uniform float brightnessHalo;", ""));
  ASSERT_TRUE(replaceOnce(source, "max(brightnessHalo, brightnessGhosts)", "brightnessGhosts"));
  ASSERT_EQ(source.find("brightnessHalo"), std::string::npos);
  writeBytes(composition, source);
  {
    GameProcess game({}, data);
    EXPECT_FALSE(game.waitForWindow().empty()) << game.standardError();
    EXPECT_TRUE(game.waitForFirstFrame()) << game.standardError();
    EXPECT_TRUE(game.screenshot(screenshotDirectory() + "/composition_without_halo.png"));
    expectFrameLoopUntilClosed(game);
    expectNoSanitizerReport(game);
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace hofwelt::test
