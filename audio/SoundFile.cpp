// Reading and decoding the sound files, or taking them from the read-ahead.
#include "audio/SoundFile.h"

#include <vector>

#include "app/FileBytes.h"
#include "render/FileReadAhead.h"

namespace hofwelt::audio {

SoundFile readSoundFile(const std::string& path) {
  const std::optional<std::vector<unsigned char>> bytes = readFileBytes(path);
  return {bytes ? decodeSound(*bytes) : std::nullopt};
}

SoundFile loadSound(const std::string& path) {
  std::optional<SoundFile> readAhead = FileReadAhead::takeSound(path);
  return readAhead ? std::move(*readAhead) : readSoundFile(path);
}

}  // namespace hofwelt::audio
