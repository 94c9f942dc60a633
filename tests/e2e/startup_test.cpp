// The real game under the test's X server: command line, window, debug keys, exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Globals.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/RunChecks.h"
#include "tests/support/ScratchFiles.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* defaultSizeLine =
    "Screen Width and Height are set to default, since no params via cli!";

// Without a console (standard input is /dev/null here) the fatal paths must not wait for
// a key: there is nobody to press it.
bool pausePrompted(GameProcess& game) {
  return game.standardOutput().find("to continue") != std::string::npos;
}

TEST(Startup, DefaultWindowAndEscapeEndsWithZero) {
  GameProcess game;
  ASSERT_TRUE(opensWindowOfSize(game, defaultWindowWidth, defaultWindowHeight));
  const std::string output = game.standardOutput();
  EXPECT_NE(
      output.find("Working Directory: " +
                  pathAsTheGameSeesIt(std::filesystem::canonical(gameStartDirectory()).string()) +
                  "\n"),
      std::string::npos)
      << output;
  EXPECT_NE(output.find(defaultSizeLine), std::string::npos);
  EXPECT_EQ(output.find("you are executing"), std::string::npos);

  const ExitStatus status = game.quitWithEscape();
  expectCleanEnd(status, 0);
}

TEST(Startup, OneOrThreeArgumentsKeepTheDefault) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"1024"}, std::vector<std::string>{"1024", "768", "1"}}) {
    GameProcess game(arguments);
    ASSERT_TRUE(opensWindowOfSize(game, defaultWindowWidth, defaultWindowHeight));
    EXPECT_NE(game.standardOutput().find(defaultSizeLine), std::string::npos);
    game.closeWindow();
    expectCleanEnd(game.waitForExit(60s), 0);
  }
}

TEST(Startup, GivenSizeOpensThatWindowAndCloseButtonEndsWithZero) {
  GameProcess game({"1024", "768"});
  ASSERT_TRUE(opensWindowOfSize(game, 1024, 768));
  EXPECT_NE(
      game.standardOutput().find("you are executing '" + pathAsTheGameSeesIt(gameBinary()) + "'\n"),
      std::string::npos)
      << game.standardOutput();
  game.closeWindow();
  expectCleanEnd(game.waitForExit(60s), 0);
}

TEST(Startup, BadArgumentsEndWithTheirMessageAndCodeOne) {
  struct Case {
    std::vector<std::string> arguments;
    const char* line;
    const char* absent;
  };
  const Case cases[] = {
      {{"wide", "high"}, "first commend line arg. should be int\n", "second commend"},
      {{"abc", "600"}, "first commend line arg. should be int\n", "second commend"},
      {{"2147483648", "600"}, "first commend line arg. should be int\n", "second commend"},
      {{"640", "high"}, "second commend line arg. should be int\n", "first commend"},
  };
  for (const Case& c : cases) {
    GameProcess game(c.arguments);
    const ExitStatus status = game.waitForExit(30s);
    expectCleanEnd(status, 1);
    EXPECT_NE(game.standardOutput().find(c.line), std::string::npos) << game.standardOutput();
    EXPECT_EQ(game.standardOutput().find(c.absent), std::string::npos);
    EXPECT_FALSE(pausePrompted(game)) << game.standardOutput();
  }
}

// Both paths the game prints hold non-ASCII letters: it starts in such a folder, as a
// program reached through a link there to the folder that holds the game (so whatever
// lies beside the game is found), and both come out in one encoding, UTF-8.
TEST(Startup, NonAsciiPathsArePrintedAsUtf8) {
  namespace fs = std::filesystem;
  const ScratchFiles scratch(u8"hofwelt-Grüße-aus-Čáslav-");
  const fs::path& directory = scratch.directory();
  const fs::path gameFolder = directory / fs::u8path(u8"Spiele Ordner ß");
  fs::create_directory_symlink(fs::path(gameBinary()).parent_path(), gameFolder);
  const fs::path program = gameFolder / fs::path(gameBinary()).filename();
  // A bad argument ends the game right after the two lines.
  GameProcess game({"wide", "high"}, directory.string(), {}, program.string());
  expectCleanEnd(game.waitForExit(30s), 1);
  const std::string expected = "Working Directory: " + pathAsTheGameSeesIt(directory.u8string()) +
                               "\nyou are executing '" + pathAsTheGameSeesIt(program.u8string()) +
                               "'\n";
  EXPECT_EQ(game.standardOutput().rfind(expected, 0), 0u) << game.standardOutput();
}

TEST(Startup, ZeroOrNegativeSizeFailsAtWindowCreation) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"0", "600"}, std::vector<std::string>{"-640", "480"}}) {
    GameProcess game(arguments);
    expectCleanEnd(game.waitForExit(30s), 1);
    EXPECT_NE(game.standardError().find(kWindowRefusal), std::string::npos) << game.standardError();
  }
}

TEST(Startup, EveryDebugKeyReportsItsSwitch) {
  GameProcess game;
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  for (const DebugSwitch& s : kDebugSwitches) {
    for (const std::string& line : s.lines) {
      EXPECT_TRUE(game.switchTo(s.key, line, s.lines)) << s.key << ": " << line;
    }
  }
  // Frame timing is off again: switching it on prints the mean frame time once a second.
  const std::size_t before = game.standardOutput().size();
  const std::vector<std::string>& timingSwitch = debugSwitch("F2").lines;
  ASSERT_TRUE(game.switchTo("F2", "enable frameRate", timingSwitch));
  EXPECT_TRUE(game.waitForOutput("frameRate: ", 30s, before))
      << game.standardOutput().substr(before);
  // F6 and F7 switch nothing: held down until the frame time has been printed twice, a
  // second of frames or more, they add no line of their own.
  const std::size_t held = game.standardOutput().size();
  game.keyDown("F6");
  game.keyDown("F7");
  const bool timed = game.waitForOutput("frameRate: ", 30s, held) &&
                     game.waitForOutput("frameRate: ", 30s, game.standardOutput().size());
  game.keyUp("F6");
  game.keyUp("F7");
  ASSERT_TRUE(timed);
  ASSERT_TRUE(game.switchTo("F2", "disable frameRate", timingSwitch));
  std::istringstream lines(game.standardOutput().substr(held));
  for (std::string line; std::getline(lines, line);) {
    const bool switchLine =
        std::find(timingSwitch.begin(), timingSwitch.end(), line) != timingSwitch.end();
    EXPECT_TRUE(line.rfind("frameRate: ", 0) == 0 || switchLine) << line;
  }

  expectCleanEnd(game.quitWithEscape(), 0);
}

// Started from a folder that holds none of its data (the commonest mistake of a player
// with a copied program): the console names the folder it looked in and the first file
// it missed there, and the game ends with code 1.
TEST(Startup, MissingDataEndsWithAMessageAndCodeOne) {
  const ScratchFiles scratch("hofwelt-empty-data-");
  const std::string empty = scratch.directory().string();
  GameProcess game({}, empty);
  expectCleanEnd(game.waitForExit(60s), 1);
  const std::string folder = pathAsTheGameSeesIt(std::filesystem::canonical(empty).string());
  EXPECT_NE(game.standardOutput().find("Working Directory: " + folder + "\n"), std::string::npos)
      << game.standardOutput();
  EXPECT_NE(game.standardError().find("Could not load shaderFile: "), std::string::npos)
      << game.standardError();
}

}  // namespace
}  // namespace hofwelt::test
