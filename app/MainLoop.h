// The one frame loop: debug keys, timing, the win test, pacing, update, render, present.
#pragma once

namespace hofwelt {

// Returns when the window's close flag is set (Escape or the close button).
void runMainLoop();

// The check that ends every frame: an OpenGL error other than GL_INVALID_ENUM ends the
// game with "ERROR: OpenGL Error" and exit code 1.
void checkGlError();

}  // namespace hofwelt
