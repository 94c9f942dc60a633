// The game's sound files read from its working directory and decoded, on a worker of
// the read-ahead or on the spot (loadSound, in audio/SoundLoader.h).
#pragma once

#include <optional>
#include <string>

#include "audio/SoundClip.h"

namespace hofwelt::audio {

struct SoundFile {
  std::optional<SoundClip> clip;  // nothing when the file is missing or broken
};

SoundFile readSoundFile(const std::string& path);

}  // namespace hofwelt::audio
