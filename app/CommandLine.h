// Reading the optional window size from the command line.
#pragma once

#include <optional>

#include "app/Globals.h"

namespace hofwelt {

// Parses a decimal int the way a stream extraction does: leading white space is
// skipped, a sign is accepted, parsing stops at the first non-digit. Empty when no
// digit is found or the value does not fit a 32-bit signed int.
std::optional<int> parseIntArgument(const char* text);

struct WindowSizeArguments {
  enum class Outcome { Default, Given, BadWidth, BadHeight };
  Outcome outcome = Outcome::Default;
  int width = defaultWindowWidth;
  int height = defaultWindowHeight;
};

WindowSizeArguments parseWindowSize(int argc, const char* const* argv);

// Whether a window of this size may be asked for at all: each side from 1 to 16384
// pixels. Some GLFW builds assert on sizes below 1, and X11 with Mesa's software path
// crashes on back buffers beyond 2 GiB before the driver's own limits could be asked.
bool isOpenableWindowSize(int width, int height);

}  // namespace hofwelt
