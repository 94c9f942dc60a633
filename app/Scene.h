// Builds every long-lived object of the game once, in a fixed order, and releases it.
#pragma once

#include <memory>

#include "base/FileReadAhead.h"

namespace hofwelt {

// Starts reading every model, image and sound of the game's file table on worker threads, so
// that they are ready by the time assembly asks for them; needs no window and no context.
// Without threads (a page) it reads the models on the spot and leaves the images, which
// the page's workers decode, and the sounds, read as the stage is made, to their loaders.
// Release it once assembleSoundStage has returned: assembly has taken every file by then.
std::unique_ptr<FileReadAhead> readSceneFilesAhead();

// Every object but the sound stage. Needs the window's OpenGL 3.3 context current with
// GLEW initialised.
void assembleScene();

// The sound stage, made after assembleScene: the first frame can do without it, and a
// page plays no sound before the player's click.
void assembleSoundStage();

// Releases every object the two assemblies made and nulls its global; skips null globals,
// so also the sound stage of a start-up that ended before it was made. Needs the context
// still current; the window outlives it.
void teardownScene();

}  // namespace hofwelt
