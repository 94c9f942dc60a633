// One footstep on grass, played for every step the farmer takes.
#pragma once

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

inline constexpr float kStepPeak = 0.16f;
inline constexpr float kStepSeconds = 0.26f;

// A soft thud of the heel, then the swish and crackle of blades bent by the sole as it
// rolls to the toe; it starts at once and dies away to silence.
Samples grassStep();

}  // namespace hofwelt::datagen
