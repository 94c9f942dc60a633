// Plays the real game with real input: the first picture, finding Mirla, spraying the
// meadow and the cow, the sun's glare, wireframe. Screenshots stay in build/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/support/FindingMirla.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenWords.h"

namespace hofwelt::test {
namespace {

const Region wholePicture{0.0, 0.0, 1.0, 1.0};

class Gameplay : public GameFixture {
 protected:
  // The sun stands at (30, 28, -50), the eye at the farmer's start.
  bool lookAtTheSunFromTheStart() {
    const double sunPitch = std::atan2(28.0 - kFarmerStart.y,
                                       std::hypot(30.0 - kFarmerStart.x, -50.0 - kFarmerStart.z));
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

  // The looks are saved as <name>-<k>.
  bool findMirla(const std::string& name) { return !lookForMirlaFromTheStart(game, name).empty(); }

  // With Space held, sweeps the view from a quarter radian left of where it looks to as
  // far right, a twentieth of a radian a frame, and back to the middle: the jet's ray,
  // cast along the view from the eye in every frame, crosses her box although she
  // wandered on since the aim (her box is a tenth of a radian wide ten units away, more
  // nearer), and strikes her.
  void sprayAcrossTheView() {
    constexpr int kHalfSweep = 50;  // cursor pixels of 0.005 rad
    constexpr int kSweepStep = 10;
    const auto turnAFrame = [this](int dx) {
      game.moveMouseBy(dx, 0);
      return game.waitForFrames(1);
    };
    game.keyDown("space");
    bool running = turnAFrame(-kHalfSweep);
    for (int swept = -kHalfSweep; running && swept < kHalfSweep; swept += kSweepStep) {
      running = turnAFrame(kSweepStep);
    }
    if (running) turnAFrame(-kHalfSweep);
    game.keyUp("space");
  }

  // Sprays across her, aimed at her, and looks once the water has flown past her (the
  // drops fly ten units a second, the game presents sixty frames a second at most) while
  // she would still stand in view had she not faded: until she is gone, or a few sprays
  // have missed her. Returns the last look, saved as mirla-sprayed; empty when she was
  // out of view before a spray.
  Picture sprayMirlaUntilGone() {
    constexpr int kFramesForTheWaterToPassHer = 45;
    Picture look;
    for (int spray = 0; spray < kSprays && aimAtMirla(game, true); ++spray) {
      sprayAcrossTheView();
      if (!game.waitForFrames(kFramesForTheWaterToPassHer)) break;
      look = capture("mirla-sprayed");
      if (!showsMirla(look)) break;
    }
    return look;
  }

  static constexpr int kSprays = 3;
};

// The goal and the keys show over it from the first frame: the picture is measured
// outside their boxes.
TEST_F(Gameplay, FirstFrameShowsSkyAboveLitMeadow) {
  const Picture picture = capture("first-frame");
  ASSERT_FALSE(picture.empty());
  const std::vector<PixelBox> words = wordsLayout(captionsAfter({})).boxes;
  EXPECT_GT(fractionOutside(picture, {0.0, 0.0, 1.0, 0.3}, words, isSkyBlue), 0.8);
  EXPECT_GT(fractionOutside(picture, {0.0, 0.7, 1.0, 1.0}, words, isMeadowGreen), 0.8);
}

TEST_F(Gameplay, WalkingIntoMirlaWins) {
  ASSERT_TRUE(findMirla("facing-mirla")) << "Mirla nowhere in view";
  EXPECT_TRUE(walkIntoMirla(game)) << game.standardOutput();
  // At the touch she may stand too close below the eye to be seen, or the farmer on her
  // back, and his push sends her sliding off within a second or so: a short step back
  // (the farmer walks one physics step a frame) and a look round show whom he touched.
  ASSERT_TRUE(game.holdKeyForFrames("s", 18));
  EXPECT_FALSE(lookAroundForMirla(game, "found-mirla").empty()) << "Mirla nowhere in view";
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

// The jet strikes her where its ray, cast along the view from the eye, meets her: some
// four units off, a spray swept across her does, and she has faded within seven frames.
// Nothing of her shows then, neither where she stood nor anywhere round the farmer once
// he has touched her: the touch still wins.
TEST_F(Gameplay, SprayedMirlaFadesButCanStillBeFound) {
  ASSERT_TRUE(findMirla("mirla-far")) << "Mirla nowhere in view";
  ASSERT_TRUE(walkTowardsMirla(game, isNearMirla)) << "never came near Mirla";
  capture("mirla-near");
  const Picture sprayed = sprayMirlaUntilGone();
  ASSERT_FALSE(sprayed.empty()) << "lost sight of Mirla before spraying";
  ASSERT_FALSE(showsMirla(sprayed))
      << "Mirla is still seen after " << kSprays << " sprays: " << mirlaIn(sprayed).pixels
      << " pixels of her black hide";
  EXPECT_TRUE(walkIntoMirla(game, game.standardOutput().size()))
      << "touching the faded Mirla no longer wins";
  ASSERT_TRUE(stepBackUntilApart()) << "still touching";
  const Picture seen = lookAroundForMirla(game, "mirla-faded");
  EXPECT_TRUE(seen.empty()) << "Mirla is seen after the touch: " << mirlaIn(seen).pixels
                            << " pixels of her black hide";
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
// with may show around them, neither while spraying nor while the last ones fly on. The
// goal's dark outline, which fades some seconds into the play, is left out.
TEST_F(Gameplay, WaterSprayedIntoTheSkyShowsNoBlackEdges) {
  const std::vector<PixelBox> words = wordsLayout(captionsAfter({})).boxes;
  const auto nearBlack = [&words](const Picture& picture) {
    return fractionOutside(picture, wholePicture, words, isNearBlack);
  };
  ASSERT_TRUE(game.turnBy(0, -200));  // look a radian up
  const Picture sky = capture("sky-before-spraying");
  ASSERT_LT(nearBlack(sky), 0.0001) << "the sky itself is dark";
  game.keyDown("space");
  const Picture spraying = waitUntilShown("sky-while-spraying", [&sky](const Picture& picture) {
    return meanDifference(sky, picture, {0.4, 0.3, 0.6, 0.7}) > 3.0;
  });
  game.keyUp("space");
  ASSERT_FALSE(spraying.empty()) << "no water in view";
  game.waitForNewPicture(spraying);
  const Picture afterwards = capture("sky-after-spraying");

  EXPECT_LT(nearBlack(spraying), 0.0005);
  EXPECT_LT(nearBlack(afterwards), 0.0005);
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
// turn of the mouse. Mirla starts behind the farmer, eight units of her walking (some six
// seconds at her fastest) from the edge of his view, so nothing else moves in the picture
// but the goal and the keys, which fade meanwhile: the pictures are compared outside them.
TEST_F(Gameplay, MovingTheWindowDoesNotTurnTheView) {
  const std::vector<PixelBox> words = wordsLayout(captionsAfter({})).boxes;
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
  EXPECT_LT(meanDifferenceOutside(before, moved, words), 1.0);
  EXPECT_LT(meanDifferenceOutside(before, movedAgain, words), 1.0);
}

// The pictures are compared outside the words, which show the switches and fade the
// goal and the keys meanwhile.
TEST_F(Gameplay, F3TogglesWireframe) {
  const std::vector<std::string> lines{"enable wireframe mode", "disable wireframe mode"};
  std::vector<PixelBox> words = wordsLayout(captionsAfter({})).boxes;
  for (const std::string& line : lines) {
    CaptionFacts switched;
    switched.switchLine = line;
    words.push_back(wordsLayout(captionsAfter(switched)).boxes[kSwitchBlock]);
  }
  const Picture filled = capture("filled");
  // Each switch waits until the key's lines have stopped, frames after the switch.
  ASSERT_TRUE(game.switchTo("F3", lines[0], lines));
  const Picture wire = capture("wireframe");
  ASSERT_TRUE(game.switchTo("F3", lines[1], lines));
  const Picture filledAgain = capture("filled-again");
  EXPECT_GT(meanDifferenceOutside(filled, wire, words), 10.0);
  EXPECT_LT(meanDifferenceOutside(filled, filledAgain, words), 5.0);
}

}  // namespace
}  // namespace hofwelt::test
