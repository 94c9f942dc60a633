// The game from start-up to exit: window, context, scene, frame loop, teardown.
#pragma once

namespace hofwelt {

// What the game says on standard error before it ends with code 1 when it gets no window
// of the size asked for.
inline constexpr const char* kWindowRefusal =
    "Failed to open GLFW window. If you have an Intel GPU, they are not 3.3 compatible. Try the "
    "2.1 version of the tutorials.\n";

// Returns the process exit code (0 after a normal end); fatal errors exit directly.
int runGame(int argc, char** argv);

// Asks GLFW for the game's window: an OpenGL 3.3 context, and no depth or stencil buffer,
// since the window only ever takes the composed picture, which needs neither.
void hintGameWindow();

}  // namespace hofwelt
