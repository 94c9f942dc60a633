// The hiss of the water hose: broadband noise that loops without a seam, held for as
// long as the farmer sprays.
#pragma once

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

inline constexpr float kHosePeak = 0.18f;
inline constexpr float kHoseLoopSeconds = 2.0f;

// Noise without its lowest octaves, brightest around 3.5 kHz, with a gentle flutter
// whose cycles fit the loop a whole number of times.
Samples hoseHiss();

}  // namespace hofwelt::datagen
