// The game from start-up to exit: window, context, scene, frame loop, teardown.
#pragma once

namespace hofwelt {

// Returns the process exit code (0 after a normal end); fatal errors exit directly.
int runGame(int argc, char** argv);

}  // namespace hofwelt
