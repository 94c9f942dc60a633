// One frame of the game driven by scripted input instead of keyboard and mouse, timed in
// the parts the frame loop runs one after another. No sleeping: the game's pacing to
// 60 Hz is left out so that the frame's own cost is what gets measured.
#pragma once

#include <string>

#include "world/FarmerMotion.h"

namespace hofwelt::bench {

// Where the farmer looks in a scripted frame, and the keys held in it.
struct SyntheticInput {
  float yaw = 3.14f;
  float pitch = 0.0f;
  scene::WalkKeys walk;
  bool spraying = false;
};

// Seconds spent in each part of one frame.
struct FrameSplit {
  double update = 0.0;   // win test and frame update (farmer, camera, physics, cow)
  double submit = 0.0;   // issuing the render passes, the last of which clears the window
  double finish = 0.0;   // waiting for the driver to finish drawing (glFinish)
  double present = 0.0;  // buffer swap and event polling

  double total() const { return update + submit + finish + present; }
};

// Needs the assembled scene. Runs the game's own win test, frame update and render;
// ends the process when the frame raised an OpenGL error, as the game does.
// With a picture path, the finished frame is also saved there as a binary PPM image,
// outside the timed parts.
FrameSplit runSyntheticFrame(const SyntheticInput& input, float deltaTime,
                             const std::string& picturePath = "");

// The least any frame costs on this driver and window: clear, finish, swap.
FrameSplit runFloorFrame();

}  // namespace hofwelt::bench
