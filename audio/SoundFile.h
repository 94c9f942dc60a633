// The game's sound files read from its working directory and decoded, on a worker of
// the read-ahead or on the spot.
#pragma once

#include <optional>
#include <string>

#include "audio/SoundClip.h"

namespace hofwelt::audio {

struct SoundFile {
  std::optional<SoundClip> clip;  // nothing when the file is missing or broken
};

SoundFile readSoundFile(const std::string& path);

// The file as the read-ahead holds it, or else read now.
SoundFile loadSound(const std::string& path);

}  // namespace hofwelt::audio
