// Sounds written as Ogg Vorbis files, the same bytes on every run.
#pragma once

#include <vector>

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

// The whole file of a sound at kSoundRate with the given number of interleaved channels
// (the game's sounds are mono), encoded at one fixed quality into one stream of a fixed
// serial number.
std::vector<unsigned char> encodeOggVorbis(const Samples& interleaved, int channels);

}  // namespace hofwelt::datagen
