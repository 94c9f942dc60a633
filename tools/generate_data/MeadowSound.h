// The meadow's background: wind in gusts and birds singing now and then, an endless
// quiet loop.
#pragma once

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

inline constexpr float kMeadowPeak = 0.10f;
inline constexpr float kMeadowLoopSeconds = 10.0f;

// Low-passed noise whose loudness and brightness follow gusts that fit the loop a whole
// number of times, faded into its own start at the seam; and short phrases of chirps
// (fast sine sweeps between 2 and 6 kHz) at seeded moments, those that cross the
// loop's end wrapping round to its start.
Samples meadowAmbience();

}  // namespace hofwelt::datagen
