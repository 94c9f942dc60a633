// Mirla's voice: her moo, and the happier one when the farmer touches her. Each is a
// buzzing source of low pitch shaped by the resonances of a mouth that opens and closes.
#pragma once

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

// Peak levels: with the hiss, a step and the meadow at full gain, a moo stays below
// full scale.
inline constexpr float kMooPeak = 0.26f;
inline constexpr float kHappyMooPeak = 0.24f;

// "Mmmoooh", 1.5 s: the pitch rises from about 105 Hz to 135 Hz and sinks to 90 Hz.
Samples mooSound();

// "Mm-hoo!", 1 s: two short syllables, higher, the second rising to about 250 Hz.
Samples happyMooSound();

}  // namespace hofwelt::datagen
