/*
 * Queues sounds and takes them back under the same path and manner, else decodes them at once.
 */
#include "audio/SoundLoader.h"

#include <optional>
#include <utility>

namespace hofwelt::audio {

void readSoundAhead(FileReadAhead& readAhead, const std::string& path) {
  readAhead.queue<SoundFile>(path, "", [path] { return readSoundFile(path); });
}

SoundFile loadSound(const std::string& path) {
  std::optional<SoundFile> readAhead = FileReadAhead::take<SoundFile>(path, "");
  // A broken file's reading still counts, so it is not read twice.
  return readAhead ? std::move(*readAhead) : readSoundFile(path);
}

}  // namespace hofwelt::audio
