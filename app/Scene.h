// Builds every long-lived object of the game once, in a fixed order, and releases it.
#pragma once

namespace hofwelt {

// Needs the window's OpenGL 3.3 context current with GLEW initialised.
void assembleScene();

// Releases every object assembleScene made and nulls its global; skips null globals.
// Needs the context still current; the window outlives it.
void teardownScene();

}  // namespace hofwelt
