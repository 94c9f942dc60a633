// The one frame loop: debug keys, timing, the win test, pacing, update, render, present.
#pragma once

#include "render/FrameView.h"

namespace hofwelt {

// Returns when the window's close flag is set (Escape or the close button).
void runMainLoop();

// Told as each part of playFrame ends. The game paces its frames after the win test;
// the benchmark times the parts.
class FrameStages {
 public:
  virtual ~FrameStages() = default;
  virtual void winTested() {}
  virtual void updated() {}
  // The picture is composed; `touching` is the win test's verdict. The game draws its
  // words over the picture here; the benchmark draws none.
  virtual void composed(const FrameView&, bool /*touching*/) {}
  virtual void submitted() {}  // the passes and the sound issued, not yet drawn by the driver
  virtual void presented() {}
};

// One frame after the loop's keys and clock, as the game plays it: the win test, the
// frame update with the frame's sound cues, the render passes, the stages' words over
// the picture, the clear of whatever a window larger than the picture shows outside it,
// the sound, the buffer swap with the event poll, and the error check. The frame loop
// and the benchmark both play their frames with it.
void playFrame(float deltaTime, FrameStages& stages);

// The farmer's body against the cow's through contactCallback; when that raised
// cowFound, clears it, prints the win line and returns true. Reads physicsWorld and farmer.
bool runWinTest();

// The check that ends every frame: an OpenGL error other than GL_INVALID_ENUM ends the
// game with "ERROR: OpenGL Error" and exit code 1.
void checkGlError();

}  // namespace hofwelt
