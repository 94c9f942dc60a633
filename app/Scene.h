// Builds every long-lived object of the game once, in a fixed order, and releases it.
#pragma once

namespace hofwelt {

// Starts reading the scene's models and images on worker threads, so that they are ready
// by the time assembly asks for them; needs no window and no context.
void readSceneFilesAhead();

// Needs the window's OpenGL 3.3 context current with GLEW initialised.
void assembleScene();

// Releases every object assembleScene made and nulls its global; skips null globals.
// Needs the context still current; the window outlives it.
void teardownScene();

}  // namespace hofwelt
