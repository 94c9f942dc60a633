// The game from start-up to exit: window, context, scene, frame loop, teardown.
#pragma once

namespace hofwelt {

// Returns the process exit code (0 after a normal end); fatal errors exit directly.
int runGame(int argc, char** argv);

// Asks GLFW for the game's window: an OpenGL 3.3 context, and no depth or stencil buffer,
// since the window only ever takes the composed picture, which needs neither.
void hintGameWindow();

}  // namespace hofwelt
