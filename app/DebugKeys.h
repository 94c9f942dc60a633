// What the function keys do to the render settings, and what each switch reports.
#pragma once

#include <string>

#include "app/RenderSettings.h"

namespace hofwelt {

// The GLFW key codes of F2, F3, F4, F5, F8 and F9, in the order the frame loop tests them.
extern const int debugKeys[6];

// Toggles the setting bound to `key` and returns the line to print; nullptr for a key
// that switches nothing.
const char* applyDebugKey(RenderSettings& settings, int key);

// off (-1) -> nearest (0) -> bilinear (1) -> off
int nextMipmapMode(int mode);

// The frame-timing line for the frames counted over one second: "frameRate: " and their
// mean frame time in milliseconds, in the stream's default number format.
std::string frameRateLine(int frameCount);

}  // namespace hofwelt
