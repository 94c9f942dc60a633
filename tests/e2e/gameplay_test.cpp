// Plays the real game with real input: the first picture, finding Mirla, spraying the
// meadow and the cow, the sun's glare, wireframe. Screenshots stay in build/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/Picture.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* winLine = "Mirla wurde gefunden!!! - Spiel gewonnen.";
const Region wholePicture{0.0, 0.0, 1.0, 1.0};

void settle(std::chrono::milliseconds time = 1500ms) { std::this_thread::sleep_for(time); }

class Gameplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game turns the view by the cursor's offset from the window centre in its
    // first frame: start with the pointer there.
    runCommand("xdotool mousemove 400 400");
    ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
    ASSERT_TRUE(game.waitForFirstFrame()) << game.standardError();
    settle(500ms);
  }

  void TearDown() override {
    game.keyDown("Escape");
    const ExitStatus status = game.waitForExit(60s);
    game.keyUp("Escape");
    EXPECT_TRUE(status.exited && status.code == 0)
        << "exit " << status.code << " signal " << status.signal << "\n"
        << game.standardError();
  }

  Picture capture(const std::string& name) {
    const std::string path = screenshotDirectory() + "/" + name + ".png";
    EXPECT_TRUE(game.screenshot(path)) << path;
    return loadPicture(path);
  }

  // The sun stands at (30, 28, -50), the eye at (1, 1, 1).
  void lookAtTheSunFromTheStart() {
    const double sunPitch = std::atan2(27.0, std::hypot(29.0, 51.0));
    game.moveMouseBy(pixelsToTurn(kStartYaw, yawTowards(30.0, -50.0)),
                     -static_cast<int>(std::lround(sunPitch / kMouseSensitivity)));
    settle();
  }

  GameProcess game;
};

TEST_F(Gameplay, FirstFrameShowsSkyAboveLitMeadow) {
  const Picture picture = capture("first-frame");
  ASSERT_FALSE(picture.empty());
  EXPECT_GT(fractionOf(picture, {0.0, 0.0, 1.0, 0.3}, isSkyBlue), 0.8);
  EXPECT_GT(fractionOf(picture, {0.0, 0.7, 1.0, 1.0}, isMeadowGreen), 0.8);
}

TEST_F(Gameplay, WalkingIntoMirlaWins) {
  game.moveMouseBy(pixelsToTurn(kStartYaw, yawTowards(10.0, 4.0)), 0);
  settle(500ms);
  const Picture facing = capture("facing-mirla");
  ASSERT_GT(fractionOf(facing, wholePicture, isWhiteHide), 0.0005) << "Mirla not ahead";
  EXPECT_TRUE(game.holdKeyUntil("w", winLine, 30s)) << game.standardOutput();
  // At the touch she may stand too close below the eye to be seen, or the farmer on her
  // back: a step back shows whom he touched.
  game.keyDown("s");
  settle(300ms);
  game.keyUp("s");
  settle(500ms);
  const Picture found = capture("found-mirla");
  // Below the horizon, where the meadow alone shows a few white flowers (0.05 % of this
  // band) and clouds never reach; she stands there with her hide at 0.3 % or more.
  EXPECT_GT(fractionOf(found, {0.1, 0.6, 0.9, 1.0}, isWhiteHide), 0.0015) << "Mirla not in view";
}

TEST_F(Gameplay, SprayingTheGroundCutsHolesIntoTheMeadow) {
  game.moveMouseBy(0, 120);  // look down at the ground a few units ahead
  settle();
  const Picture before = capture("ground-before-spraying");
  game.keyDown("space");
  settle(600ms);
  const Picture spraying = capture("ground-while-spraying");
  settle(600ms);
  game.keyUp("space");
  settle(2500ms);  // the particles live two seconds; the holes stay
  const Picture after = capture("ground-after-spraying");

  const Region nearCentre{0.35, 0.35, 0.65, 0.65};
  EXPECT_GT(meanDifference(before, spraying, nearCentre), 3.0) << "no water in front of the camera";
  EXPECT_GT(meanDifference(before, after, nearCentre), 3.0) << "no holes where the jet hit";
}

TEST_F(Gameplay, SprayedMirlaFadesButCanStillBeFound) {
  // The jet reaches 10 units from the eye: aim a little down at her body, then walk in
  // spraying until she is touched.
  game.moveMouseBy(pixelsToTurn(kStartYaw, yawTowards(10.0, 4.0)), 11);
  settle(500ms);
  game.keyDown("space");
  EXPECT_TRUE(game.holdKeyUntil("w", winLine, 30s)) << game.standardOutput();
  game.keyUp("space");
  settle(2500ms);  // the water particles are gone after two seconds
  const Picture faded = capture("mirla-faded");
  const Region belowHorizon{0.2, 0.55, 0.8, 0.95};
  EXPECT_LT(fractionOf(faded, belowHorizon, isWhiteHide), 0.01) << "Mirla is still seen";

  // Step back, then walk into her again.
  game.keyDown("s");
  settle(1000ms);
  game.keyUp("s");
  settle(1000ms);
  const std::size_t before = game.standardOutput().size();
  settle(500ms);
  ASSERT_EQ(game.standardOutput().find(winLine, before), std::string::npos) << "still touching";
  EXPECT_TRUE(game.holdKeyUntil("w", winLine, 30s, before))
      << "touching the faded Mirla no longer wins";
}

TEST_F(Gameplay, SunGlareFadesAsTheSunLeavesTheMiddle) {
  lookAtTheSunFromTheStart();
  const Picture facing = capture("sun-in-the-middle");
  game.moveMouseBy(-160, 0);
  settle();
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

// The sky is drawn around the eye, the sun stands at its place in the world: a sun
// painted into the sky would part from the real one as the farmer walks.
TEST_F(Gameplay, OneSunFromTheStartAndAfterWalkingTowardsIt) {
  lookAtTheSunFromTheStart();
  const Picture fromStart = capture("one-sun-from-the-start");
  game.keyDown("w");
  settle(5000ms);  // some 20 units at 20 to 25 frames a second, one 0.2 step each
  game.keyUp("w");
  settle();
  const Picture walkedOn = capture("one-sun-after-walking");
  for (const Picture* picture : {&fromStart, &walkedOn}) {
    const std::vector<long> suns = patchSizes(*picture, isSunWhite, 500);
    EXPECT_EQ(suns.size(), 1u) << testing::PrintToString(suns);
  }
}

bool isNearBlack(const Rgb& c) { return c.brightness() < 40.0; }

// Translucent droplets against the sky: nothing of the black the scene target is cleared
// with may show around them, neither while spraying nor while the last ones fly on.
TEST_F(Gameplay, WaterSprayedIntoTheSkyShowsNoBlackEdges) {
  game.moveMouseBy(0, -200);  // look a radian up
  settle();
  const Picture sky = capture("sky-before-spraying");
  game.keyDown("space");
  settle(800ms);
  const Picture spraying = capture("sky-while-spraying");
  game.keyUp("space");
  settle(300ms);
  const Picture afterwards = capture("sky-after-spraying");

  ASSERT_LT(fractionOf(sky, wholePicture, isNearBlack), 0.0001) << "the sky itself is dark";
  EXPECT_GT(meanDifference(sky, spraying, {0.4, 0.3, 0.6, 0.7}), 3.0) << "no water in view";
  EXPECT_LT(fractionOf(spraying, wholePicture, isNearBlack), 0.0005);
  EXPECT_LT(fractionOf(afterwards, wholePicture, isNearBlack), 0.0005);
}

struct WalkAway {
  const char* key;
  int pixelsToFaceBack;  // the mouse move that turns the view back towards the meadow
};

class WalkingIntoTheRim : public Gameplay, public testing::WithParamInterface<WalkAway> {};

// Long enough to cross the whole meadow at the frame rates this machine gives; then the
// farmer turns round. Off the meadow he would stand on the ground plane far below it and
// see it floating over the horizon, its underside towards him.
TEST_P(WalkingIntoTheRim, LeavesTheFarmerInTheValley) {
  const WalkAway walk = GetParam();
  game.keyDown(walk.key);
  settle(10000ms);
  game.keyUp(walk.key);
  settle(500ms);
  if (walk.pixelsToFaceBack != 0) game.moveMouseBy(walk.pixelsToFaceBack, 0);
  settle();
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
  const Picture before = capture("before-moving-the-window");
  game.moveWindowTo(100, 0);
  settle();
  const Picture moved = capture("after-moving-the-window");
  game.moveWindowTo(100, 120);
  settle();
  const Picture movedAgain = capture("after-moving-the-window-again");
  EXPECT_LT(meanDifference(before, moved, wholePicture), 1.0);
  EXPECT_LT(meanDifference(before, movedAgain, wholePicture), 1.0);
}

TEST_F(Gameplay, F3TogglesWireframe) {
  const std::vector<std::string> lines{"enable wireframe mode", "disable wireframe mode"};
  const Picture filled = capture("filled");
  ASSERT_TRUE(game.switchTo("F3", lines[0], lines));
  settle(500ms);
  const Picture wire = capture("wireframe");
  ASSERT_TRUE(game.switchTo("F3", lines[1], lines));
  settle(500ms);
  const Picture filledAgain = capture("filled-again");
  EXPECT_GT(meanDifference(filled, wire, wholePicture), 10.0);
  EXPECT_LT(meanDifference(filled, filledAgain, wholePicture), 5.0);
}

}  // namespace
}  // namespace hofwelt::test
