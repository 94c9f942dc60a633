// Plays the real game with real input: the first picture, finding Mirla, spraying the
// meadow and the cow, the sun's glare, wireframe. Screenshots stay in build/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/GameFixture.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/Picture.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* winLine = "Mirla wurde gefunden!!! - Spiel gewonnen.";
const Region wholePicture{0.0, 0.0, 1.0, 1.0};

class Gameplay : public GameFixture {
 protected:
  // The sun stands at (30, 28, -50), the eye at the farmer's start.
  bool lookAtTheSunFromTheStart() {
    const double sunPitch = std::atan2(28.0 - kFarmerStart.y, std::hypot(30.0 - kFarmerStart.x,
                                                                         -50.0 - kFarmerStart.z));
    return game.turnBy(pixelsToTurn(kStartYaw, yawTowards(30.0, -50.0)),
                       -static_cast<int>(std::lround(sunPitch / kMouseSensitivity)));
  }

  // The same as waitUntilShown, with a key held down until then.
  Picture holdKeyUntilShown(const std::string& key, const std::string& name,
                            const std::function<bool(const Picture&)>& shown) {
    game.keyDown(key);
    Picture picture = waitUntilShown(name, shown);
    game.keyUp(key);
    return picture;
  }

  // Walks backwards from Mirla until the win line has stopped.
  bool stepBackUntilApart() {
    game.keyDown("s");
    const bool apart = game.waitForQuietOutput();
    game.keyUp("s");
    return apart;
  }

  // Walks into Mirla as a player does, turning after her hide every few frames while it
  // shows as she wanders, until she is touched: the win line after `from` in the output.
  bool walkIntoMirla(std::size_t from = 0) {
    constexpr int kFramesPerLook = 5;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    const auto touched = [&] {
      return game.standardOutput().find(winLine, from) != std::string::npos;
    };
    game.keyDown("w");
    while (!touched() && std::chrono::steady_clock::now() < deadline) {
      const Picture seen = game.picture();
      if (fractionOf(seen, kBelowTheClouds, isWhiteHide) > kHideShown) {
        const double column = meanColumnOf(seen, kBelowTheClouds, isWhiteHide);
        const int pixels = pixelsToCentre(column, seen.width);
        if (std::abs(pixels) > 2) game.moveMouseBy(pixels, 0);
      }
      if (!game.waitForFrames(kFramesPerLook)) break;
    }
    game.keyUp("w");
    return touched();
  }

  // Below the horizon, which a level view has at half height: clouds never reach there,
  // and the meadow alone shows a few white flowers (0.04 % of this band).
  static constexpr Region kBelowHorizon{0.1, 0.52, 0.9, 1.0};
  // Her hide covers 0.28 % or more of such a band wherever she shows in it, the flowers
  // far less: the share above which she is taken to be seen.
  static constexpr double kHideShown = 0.0015;
  // Where she shows on the way to her, as far away as the jet reaches.
  static constexpr Region kBelowTheClouds{0.0, 0.45, 1.0, 1.0};
};

TEST_F(Gameplay, FirstFrameShowsSkyAboveLitMeadow) {
  const Picture picture = capture("first-frame");
  ASSERT_FALSE(picture.empty());
  EXPECT_GT(fractionOf(picture, {0.0, 0.0, 1.0, 0.3}, isSkyBlue), 0.8);
  EXPECT_GT(fractionOf(picture, {0.0, 0.7, 1.0, 1.0}, isMeadowGreen), 0.8);
}

TEST_F(Gameplay, WalkingIntoMirlaWins) {
  ASSERT_TRUE(game.turnBy(pixelsToTurn(kStartYaw, yawTowardsMirla()), 0));
  const Picture facing = capture("facing-mirla");
  ASSERT_GT(fractionOf(facing, wholePicture, isWhiteHide), 0.0005) << "Mirla not ahead";
  EXPECT_TRUE(game.holdKeyUntil("w", winLine, 30s)) << game.standardOutput();
  // At the touch she may stand too close below the eye to be seen, or the farmer on her
  // back, and his push sends her sliding off within a second or so: a short step back
  // (the farmer walks one physics step a frame) shows whom he touched once she has come
  // into view.
  ASSERT_TRUE(game.holdKeyForFrames("s", 18));
  // She shows below the horizon also when she has slid off so far that her back stands
  // above 0.6 of the height.
  const Picture found = waitUntilShown("found-mirla", [](const Picture& picture) {
    return fractionOf(picture, kBelowHorizon, isWhiteHide) > kHideShown;
  });
  EXPECT_FALSE(found.empty()) << "Mirla not in view: "
                              << fractionOf(capture("found-mirla"), kBelowHorizon, isWhiteHide);
}

TEST_F(Gameplay, SprayingTheGroundCutsHolesIntoTheMeadow) {
  ASSERT_TRUE(game.turnBy(0, 120));  // look down at the ground a few units ahead
  const Picture before = capture("ground-before-spraying");
  game.keyDown("space");
  game.waitForNewPicture(before);
  const Picture spraying = capture("ground-while-spraying");
  game.keyUp("space");
  // The particles live two seconds and fall out of sight; the holes stay.
  ASSERT_FALSE(game.waitForStillPicture().empty()) << "the water never settles";
  const Picture after = capture("ground-after-spraying");

  const Region nearCentre{0.35, 0.35, 0.65, 0.65};
  EXPECT_GT(meanDifference(before, spraying, nearCentre), 3.0) << "no water in front of the camera";
  EXPECT_GT(meanDifference(before, after, nearCentre), 3.0) << "no holes where the jet hit";
}

TEST_F(Gameplay, SprayedMirlaFadesButCanStillBeFound) {
  // The jet reaches 10 units from the eye: aimed a little down, it strikes her body some
  // forty frames of walking before he touches her, and she has faded within seven. So he
  // finds her faded: the touch still wins.
  ASSERT_TRUE(game.turnBy(pixelsToTurn(kStartYaw, yawTowardsMirla()), 11));
  game.keyDown("space");
  EXPECT_TRUE(walkIntoMirla()) << "touching the faded Mirla no longer wins";
  game.keyUp("space");
  // A step away she stands ahead: once the water has fallen, whose drops are as white as
  // her hide, nothing of her is seen, so she was struck before the touch.
  ASSERT_TRUE(stepBackUntilApart()) << "still touching";
  const Picture faded = waitUntilShown("mirla-faded", [](const Picture& picture) {
    return fractionOf(picture, kBelowHorizon, isWhiteHide) < kHideShown;
  });
  EXPECT_FALSE(faded.empty()) << "Mirla is still seen: "
                              << fractionOf(capture("mirla-faded"), kBelowHorizon, isWhiteHide);
}

TEST_F(Gameplay, SunGlareFadesAsTheSunLeavesTheMiddle) {
  ASSERT_TRUE(lookAtTheSunFromTheStart());
  const Picture facing = capture("sun-in-the-middle");
  ASSERT_TRUE(game.turnBy(-160, 0));
  const Picture aside = capture("sun-aside");
  const Region centre{0.4, 0.4, 0.6, 0.6};
  EXPECT_GT(meanColor(facing, centre).brightness(), 200.0);
  // The ghost images lie on the line through the centre, opposite the sun.
  EXPECT_GT(meanColor(facing, wholePicture).brightness(),
            meanColor(aside, wholePicture).brightness());
}

// The sun's disc, some 1500 pixels or more, is near white, brighter than any cloud;
// specks of cloud or flare light may just reach that white.
bool isSunWhite(const Rgb& c) { return std::min({c.red, c.green, c.blue}) >= 250.0; }

// The mean row of the sun-white pixels, from the top of the picture; -1 when none shows.
double sunRow(const Picture& picture) {
  double rows = 0.0;
  long count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!isSunWhite(picture.at(x, y))) continue;
      rows += y;
      ++count;
    }
  }
  return count > 0 ? rows / count : -1.0;
}

// The sky is drawn around the eye, the sun stands at its place in the world: a sun
// painted into the sky would part from the real one as the farmer walks.
TEST_F(Gameplay, OneSunFromTheStartAndAfterWalkingTowardsIt) {
  ASSERT_TRUE(lookAtTheSunFromTheStart());
  const Picture fromStart = capture("one-sun-from-the-start");
  // Walking towards it, the real sun climbs in the view; 100 pixels take some 15 units.
  const double startRow = sunRow(fromStart);
  ASSERT_GE(startRow, 0.0) << "no sun ahead";
  const Picture walkedOn =
      holdKeyUntilShown("w", "one-sun-after-walking", [startRow](const Picture& picture) {
        const double row = sunRow(picture);
        return row >= 0.0 && row < startRow - 100.0;
      });
  ASSERT_FALSE(walkedOn.empty()) << "the sun never climbed";
  for (const Picture* picture : {&fromStart, &walkedOn}) {
    const std::vector<long> suns = patchSizes(*picture, isSunWhite, 500);
    EXPECT_EQ(suns.size(), 1u) << testing::PrintToString(suns);
  }
}

bool isNearBlack(const Rgb& c) { return c.brightness() < 40.0; }

// Translucent droplets against the sky: nothing of the black the scene target is cleared
// with may show around them, neither while spraying nor while the last ones fly on.
TEST_F(Gameplay, WaterSprayedIntoTheSkyShowsNoBlackEdges) {
  ASSERT_TRUE(game.turnBy(0, -200));  // look a radian up
  const Picture sky = capture("sky-before-spraying");
  ASSERT_LT(fractionOf(sky, wholePicture, isNearBlack), 0.0001) << "the sky itself is dark";
  game.keyDown("space");
  const Picture spraying = waitUntilShown("sky-while-spraying", [&sky](const Picture& picture) {
    return meanDifference(sky, picture, {0.4, 0.3, 0.6, 0.7}) > 3.0;
  });
  game.keyUp("space");
  ASSERT_FALSE(spraying.empty()) << "no water in view";
  game.waitForNewPicture(spraying);
  const Picture afterwards = capture("sky-after-spraying");

  EXPECT_LT(fractionOf(spraying, wholePicture, isNearBlack), 0.0005);
  EXPECT_LT(fractionOf(afterwards, wholePicture, isNearBlack), 0.0005);
}

struct WalkAway {
  const char* key;
  int pixelsToFaceBack;  // the mouse move that turns the view back towards the meadow
};

class WalkingIntoTheRim : public Gameplay, public testing::WithParamInterface<WalkAway> {};

// Two hundred steps of 0.2 units cross half the meadow with room to spare; then the
// farmer turns round. Off the meadow he would stand on the ground plane far below it and
// see it floating over the horizon, its underside towards him.
TEST_P(WalkingIntoTheRim, LeavesTheFarmerInTheValley) {
  const WalkAway walk = GetParam();
  ASSERT_TRUE(game.holdKeyForFrames(walk.key, 200)) << game.standardOutput();
  if (walk.pixelsToFaceBack != 0) {
    ASSERT_TRUE(game.turnBy(walk.pixelsToFaceBack, 0));
  }
  const Picture view = capture(std::string("rim-after-walking-") + walk.key);
  EXPECT_GT(fractionOf(view, {0.0, 0.0, 1.0, 0.44}, isSkyBlue), 0.9) << "sky above the horizon";
  EXPECT_GT(fractionOf(view, {0.0, 0.7, 1.0, 1.0}, isMeadowGreen), 0.8) << "meadow below";
}

// The start looks along -z; moving the mouse to the right turns right.
INSTANTIATE_TEST_SUITE_P(EveryWay, WalkingIntoTheRim,
                         testing::Values(WalkAway{"w", pixelsToTurn(0.0, -3.14)}, WalkAway{"s", 0},
                                         WalkAway{"a", pixelsToTurn(0.0, -1.57)},
                                         WalkAway{"d", pixelsToTurn(0.0, 1.57)}),
                         [](const testing::TestParamInfo<WalkAway>& info) {
                           return std::string(info.param.key);
                         });

// The pointer keeps its place on the screen while the window moves under it; that is no
// turn of the mouse. Mirla stands out of view, so nothing else moves in the picture.
TEST_F(Gameplay, MovingTheWindowDoesNotTurnTheView) {
  // A still picture is one held over frames presented after the move.
  const auto moveAndLetFramesRun = [this](int x, int y) {
    game.moveWindowTo(x, y);
    ASSERT_FALSE(game.waitForStillPicture().empty());
  };
  const Picture before = capture("before-moving-the-window");
  ASSERT_NO_FATAL_FAILURE(moveAndLetFramesRun(100, 0));
  const Picture moved = capture("after-moving-the-window");
  ASSERT_NO_FATAL_FAILURE(moveAndLetFramesRun(100, 120));
  const Picture movedAgain = capture("after-moving-the-window-again");
  EXPECT_LT(meanDifference(before, moved, wholePicture), 1.0);
  EXPECT_LT(meanDifference(before, movedAgain, wholePicture), 1.0);
}

TEST_F(Gameplay, F3TogglesWireframe) {
  const std::vector<std::string> lines{"enable wireframe mode", "disable wireframe mode"};
  const Picture filled = capture("filled");
  // Each switch waits until the key's lines have stopped, frames after the switch.
  ASSERT_TRUE(game.switchTo("F3", lines[0], lines));
  const Picture wire = capture("wireframe");
  ASSERT_TRUE(game.switchTo("F3", lines[1], lines));
  const Picture filledAgain = capture("filled-again");
  EXPECT_GT(meanDifference(filled, wire, wholePicture), 10.0);
  EXPECT_LT(meanDifference(filled, filledAgain, wholePicture), 5.0);
}

}  // namespace
}  // namespace hofwelt::test
