// A window with the game's OpenGL 3.3 context for the benchmarks, hidden unless asked
// otherwise, so that a run neither takes nor loses the X server's input focus.
#pragma once

namespace hofwelt::bench {

// Sets the globals window, windowWidth and windowHeight like the game does, and turns
// vsync off so that no run measures the display's refresh instead of the frame.
// Without a display or a 3.3 context the process ends with a message and exit code 1.
void openBenchWindow(int width, int height, bool visible);

void closeBenchWindow();

}  // namespace hofwelt::bench
