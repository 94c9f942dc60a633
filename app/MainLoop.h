// The one frame loop: debug keys, timing, the win test, pacing, update, render, present.
#pragma once

namespace hofwelt {

// Returns when the window's close flag is set (Escape or the close button).
void runMainLoop();

}  // namespace hofwelt
