/*
 * Finds Mirla by her black pixels in pictures of the running game, then turns or walks the farmer
 * towards her. Everything rests on one search of the whole picture, whose pixel count, rows and
 * column decide whether she is seen, near, or off centre. Walking repeats picture, turn and short
 * step, since she may move between steps.
 */
#include "tests/support/FindingMirla.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <string>

#include "tests/support/GameScript.h"

namespace hofwelt::test {
namespace {

// More than a few stray pixels of that black: she is seen.
constexpr long kShownPixels = 20;
// Looks lie 60 degrees apart; the first needs no turn, so five turns cover the round.
constexpr int kLooksRound = 6;
// A move of the mouse shows in the game's next frame or the one after.
constexpr int kFramesToShowAMove = 3;
// A step walks a unit; thirty take the farmer across half the meadow: she is met on the
// way, or not at all.
constexpr int kFramesPerStep = 5;
constexpr int kMostSteps = 30;

}  // namespace

Spot mirlaIn(const Picture& picture) { return spotOf(picture, {0.0, 0.0, 1.0, 1.0}, isBlackHide); }

bool showsMirla(const Picture& picture) { return mirlaIn(picture).pixels >= kShownPixels; }

// Counted in picture rows, so the distance this stands for changes with the window's height.
bool isNearMirla(const Picture& picture) { return mirlaIn(picture).rowsSpanned() >= 110; }

Picture lookAroundForMirla(GameProcess& game, const std::string& name) {
  const int sixthOfATurn = pixelsToTurn(0.0, -glm::two_pi<double>() / kLooksRound);
  for (int look = 0; look < kLooksRound; ++look) {
    Picture seen = look == 0 ? game.picture() : game.turnByUntilShown(sixthOfATurn, 0);
    if (seen.empty()) {
      ADD_FAILURE() << "look " << look << " of " << name << ": no picture of the turned view";
      break;
    }
    // Saved before the check, so a search that fails leaves its views to look at.
    savePicture(seen, screenshotDirectory() + "/" + name + "-" + std::to_string(look) + ".png");
    if (showsMirla(seen)) return seen;
  }
  return {};
}

Picture lookForMirlaFromTheStart(GameProcess& game, const std::string& name, int pitch) {
  if (game.turnByUntilShown(pixelsToTurn(kStartYaw, yawTowardsMirla()), pitch).empty()) {
    ADD_FAILURE() << name << ": no picture of the view turned towards where she started";
    return {};
  }
  return lookAroundForMirla(game, name);
}

void turnAfterMirla(GameProcess& game, const Picture& seen) {
  // With her out of view the mouse stays still, and the farmer keeps his heading.
  if (showsMirla(seen)) game.moveMouseBy(pixelsToCentre(mirlaIn(seen).column, seen.width), 0);
}

bool aimAtMirla(GameProcess& game, bool alsoPitch) {
  const Picture seen = game.picture();
  const Spot her = mirlaIn(seen);
  if (her.pixels < kShownPixels) return false;
  game.moveMouseBy(pixelsToCentre(her.column, seen.width),
                   alsoPitch ? pixelsToCentreRow(her.row, seen.height) : 0);
  // Without this wait the caller's next picture could still show the old view.
  return game.waitForFrames(kFramesToShowAMove);
}

bool walkTowardsMirla(GameProcess& game, const std::function<bool(const Picture&)>& arrived,
                      std::size_t from) {
  // Output before `from` is ignored, so a line printed by an earlier touch does not count.
  const auto touched = [&] {
    return game.standardOutput().find(kWinLine, from) != std::string::npos;
  };
  for (int step = 0; step < kMostSteps && game.running(); ++step) {
    if (touched()) return true;
    const Picture seen = game.picture();
    if (arrived(seen)) return true;
    turnAfterMirla(game, seen);
    if (!game.holdKeyForFrames("w", kFramesPerStep)) break;
  }
  // The last step may have been the one that touched her, after the loop's own check.
  return touched();
}

bool walkIntoMirla(GameProcess& game, std::size_t from) {
  const auto nowhereShort = [](const Picture&) { return false; };
  return walkTowardsMirla(game, nowhereShort, from);
}

}  // namespace hofwelt::test
