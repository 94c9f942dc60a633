// Finding Mirla as a player does, by what the picture shows: she wanders on her own, so a
// script that goes where she started, or where she was a while ago, meets her only in some
// of her wanderings. Her black hide tells her from everything else in the meadow; white
// tells nothing, since clouds, flowers and water drops are as white as her spots.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Picture.h"

namespace hofwelt::test {

// Her black hide: no meadow, sky, cloud, flower, drop or hole in the meadow is colourless
// and that dark. Ten units away, from whichever side, she shows a hundred pixels of it
// and more in the 800 x 800 window.
Spot mirlaIn(const Picture& picture);
bool showsMirla(const Picture& picture);
// Her black hide, from the back down to the hooves, spans this many rows some four and a
// half units off, fewer farther away, from whichever side.
bool isNearMirla(const Picture& picture);

// Looks at the present view, then round the farmer a sixth of a turn at a time (the view
// is wider than that), until she shows. Look k is saved as <name>-<k>.png in the
// screenshot directory; returns the one that shows her, empty after a whole turn without
// her.
Picture lookAroundForMirla(GameProcess& game, const std::string& name);

// Turns from the start towards where she started, some ten units off, by `pitch` cursor
// pixels down, and looks round from there as lookAroundForMirla does.
Picture lookForMirlaFromTheStart(GameProcess& game, const std::string& name, int pitch = 0);

// Turns the view after her black hide in `seen`, the present picture, when it shows.
void turnAfterMirla(GameProcess& game, const Picture& seen);

// Turns the view so that the middle of her black hide comes to the middle of the
// picture, and with `alsoPitch` to its height too; she wanders on meanwhile, and the
// game may lose the move. False when she is not in view.
bool aimAtMirla(GameProcess& game, bool alsoPitch);

// Walks at her a few frames at a time, turning after her black hide before each step
// whenever it shows (where it does not, straight on), until `arrived` holds for the
// picture or she has been touched: the win line on standard output after byte `from`.
// False when neither happens within a bound of steps, or the game ends.
bool walkTowardsMirla(GameProcess& game, const std::function<bool(const Picture&)>& arrived,
                      std::size_t from = 0);

// Walks into her that way until she is touched.
bool walkIntoMirla(GameProcess& game, std::size_t from = 0);

inline constexpr const char* kWinLine = "Mirla wurde gefunden!!! - Spiel gewonnen.";

}  // namespace hofwelt::test
