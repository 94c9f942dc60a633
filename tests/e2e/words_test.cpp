// The words on the picture, played on the real game with real input: the goal and the
// keys from the first frame until the farmer walks (and back while F1 is held), Mirla's
// line while he touches her and for a while after, a debug key's switch and the frame
// time. Each is sought where the game's own layout puts it, by its letters bright against
// their dark outline. Screenshots stay in build/screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FindingMirla.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameScript.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenWords.h"

namespace hofwelt::test {
namespace {

class Words : public GameFixture {
 protected:
  void firstFrameShown() override { first = capture("words-first-frame"); }

  // The key's lines as the console printed them, the last one.
  std::string lastLineStartingWith(const std::string& start) {
    const std::string output = game.standardOutput();
    const std::size_t at = output.rfind("\n" + start);
    if (at == std::string::npos) return {};
    return output.substr(at + 1, output.find('\n', at + 1) - at - 1);
  }

  static CaptionFacts switched(const std::string& line) {
    CaptionFacts facts;
    facts.switchLine = line;
    return facts;
  }

  Picture first;
  const std::vector<TextBlock> starting = captionsAfter({});
  const std::vector<GlyphQuad> goal = quadsOf(starting, kGoalBlock);
  const std::vector<GlyphQuad> keys = quadsOf(starting, kKeysBlock);
};

TEST_F(Words, GoalAndKeysFromTheFirstFrameGoneAfterSomeStepsBackWithF1) {
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(showsWords(first, goal)) << wordContrast(first, goal);
  EXPECT_TRUE(showsWords(first, keys)) << wordContrast(first, keys);
  // Outside the words the first frame is as it always was: Gameplay's first-frame case.

  game.keyDown("w");
  const Picture walked = waitUntilShown("words-after-some-steps", [this](const Picture& picture) {
    return showsNoWords(picture, goal) && showsNoWords(picture, keys);
  });
  game.keyUp("w");
  ASSERT_FALSE(walked.empty()) << "the goal and the keys stay while the farmer walks";
  EXPECT_TRUE(game.holdKeyForFrames("w", 30));
  const Picture walkedOn = capture("words-after-more-steps");
  EXPECT_TRUE(showsNoWords(walkedOn, goal)) << wordContrast(walkedOn, goal);

  game.keyDown("F1");
  const Picture help = waitUntilShown("words-while-f1-is-held", [this](const Picture& picture) {
    return showsWords(picture, goal) && showsWords(picture, keys);
  });
  game.keyUp("F1");
  EXPECT_FALSE(help.empty()) << "F1 held brings nothing back";
  const Picture released = waitUntilShown(
      "words-after-f1", [this](const Picture& picture) { return showsNoWords(picture, keys); });
  EXPECT_FALSE(released.empty()) << "the keys stay after F1 is let go";
}

// Mirla wanders: she is found by what the picture shows, and walked into until the
// console prints her line, which the picture shows too; stepped back from, it lingers a
// few seconds and goes.
TEST_F(Words, MirlasLineWhileTouchingAndGoneAfterSteppingBack) {
  CaptionFacts touching;
  touching.touching = true;
  const std::vector<GlyphQuad> line = quadsOf(captionsAfter(touching), kWinBlock);
  ASSERT_TRUE(showsNoWords(first, line)) << wordContrast(first, line);
  ASSERT_FALSE(game.turnByUntilShown(pixelsToTurn(kStartYaw, yawTowardsMirla()), 0).empty());
  ASSERT_FALSE(lookAroundForMirla(game, "words-facing-mirla").empty()) << "Mirla nowhere in view";
  const std::size_t before = game.standardOutput().size();
  ASSERT_TRUE(walkIntoMirla(game, before)) << game.standardOutput();
  const Picture touched = waitUntilShown("words-touching-mirla", [&line](const Picture& picture) {
    return showsWords(picture, line);
  });
  ASSERT_FALSE(touched.empty()) << "her line is printed but not shown";
  EXPECT_NE(game.standardOutput().find(kWinLine, before), std::string::npos);

  game.keyDown("s");
  const bool apart = game.waitForQuietOutput();
  game.keyUp("s");
  ASSERT_TRUE(apart) << "the win line never stopped";
  const Picture steppedBack = capture("words-stepped-back-from-mirla");
  EXPECT_TRUE(showsWords(steppedBack, line)) << "gone at once: " << wordContrast(steppedBack, line);
  const Picture gone = waitUntilShown("words-mirlas-line-gone", [&line](const Picture& picture) {
    return showsNoWords(picture, line);
  });
  EXPECT_FALSE(gone.empty()) << "her line stays after the touch";
}

TEST_F(Words, F3ShowsItsSwitchAtTheBottom) {
  const std::vector<std::string> lines{"enable wireframe mode", "disable wireframe mode"};
  const std::vector<GlyphQuad> enable = quadsOf(captionsAfter(switched(lines[0])), kSwitchBlock);
  const std::vector<GlyphQuad> disable = quadsOf(captionsAfter(switched(lines[1])), kSwitchBlock);
  ASSERT_TRUE(showsNoWords(first, enable));
  ASSERT_TRUE(game.switchTo("F3", lines[0], lines));
  const Picture wire =
      waitUntilShown("words-enable-wireframe-mode",
                     [&enable](const Picture& picture) { return showsWords(picture, enable); });
  ASSERT_FALSE(wire.empty()) << "no \"" << lines[0] << "\" at the bottom";
  // The two lines share most letters; centred, they fall on other pixels.
  EXPECT_GT(wordContrast(wire, enable), wordContrast(wire, disable) + 50.0);
  ASSERT_TRUE(game.switchTo("F3", lines[1], lines));
  EXPECT_FALSE(waitUntilShown("words-disable-wireframe-mode", [&disable](const Picture& picture) {
                 return showsWords(picture, disable);
               }).empty());
  const Picture later = waitUntilShown("words-switch-gone", [&disable](const Picture& picture) {
    return showsNoWords(picture, disable);
  });
  EXPECT_FALSE(later.empty()) << "the switch's line stays";
}

// With F2 on, the corner shows the frame time the console printed last: the layout of
// that very line.
TEST_F(Words, F2ShowsTheFrameTimeTheConsolePrints) {
  const auto cornerOf = [](const std::string& line) {
    CaptionFacts facts;
    facts.frameRateOn = true;
    facts.frameRateLine = line;
    return quadsOf(captionsAfter(facts), kFrameRateBlock);
  };
  ASSERT_TRUE(showsNoWords(first, cornerOf("frameRate: 16.6667")));
  ASSERT_TRUE(game.switchTo("F2", "enable frameRate", {"enable frameRate", "disable frameRate"}));
  ASSERT_TRUE(game.waitForOutput("frameRate: ", std::chrono::seconds(30),
                                 game.standardOutput().find("enable frameRate")));
  std::string printed;
  const Picture shown = waitUntilShown("words-frame-rate", [&](const Picture& picture) {
    printed = lastLineStartingWith("frameRate: ");
    return showsWords(picture, cornerOf(printed));
  });
  ASSERT_FALSE(shown.empty()) << "no \"" << lastLineStartingWith("frameRate: ")
                              << "\" in the corner";
  EXPECT_EQ(printed.rfind("frameRate: ", 0), 0u) << printed;
}

}  // namespace
}  // namespace hofwelt::test
