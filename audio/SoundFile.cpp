// Reading and decoding the sound files, or taking them from the read-ahead.
#include "audio/SoundFile.h"

#include <vector>

#include "base/FileBytes.h"

namespace hofwelt::audio {

SoundFile readSoundFile(const std::string& path) {
  const std::optional<std::vector<unsigned char>> bytes = readFileBytes(path);
  return {bytes ? decodeSound(*bytes) : std::nullopt};
}

}  // namespace hofwelt::audio
