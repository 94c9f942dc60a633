// The game's sounds decoded ahead on the start-up workers, and taken from there by the
// sound stage; without threads, decoded as the stage takes them.
#pragma once

#include <string>

#include "audio/SoundFile.h"
#include "base/FileReadAhead.h"

namespace hofwelt::audio {

// Queues the sound's reading and decoding on the read-ahead's workers.
void readSoundAhead(FileReadAhead& readAhead, const std::string& path);

// The sound taken from the read-ahead when it holds it, else read now.
SoundFile loadSound(const std::string& path);

}  // namespace hofwelt::audio
