// What a frame asks the sound to start or keep up, decided by the world's sound cues.
#pragma once

namespace hofwelt {

struct SoundEvents {
  bool spraying = false;    // the hose runs in this frame
  bool stepTaken = false;   // a footstep falls in this frame
  bool cowMoos = false;     // Mirla moos where she stands
  bool cowTouched = false;  // a touch of the farmer and Mirla began in this frame
};

}  // namespace hofwelt
