// Every sound file the game reads, with the function that makes its samples.
#pragma once

#include <array>

#include "tools/generate_data/SoundSignal.h"

namespace hofwelt::datagen {

struct GameSound {
  const char* file;  // under data/
  Samples (*make)();
};

const std::array<GameSound, 5>& gameSounds();

}  // namespace hofwelt::datagen
