#include "audio/SoundLoader.h"

#include <optional>
#include <utility>

namespace hofwelt::audio {

void readSoundAhead(FileReadAhead& readAhead, const std::string& path) {
  // A read-ahead without threads (a browser's page) would decode the file on the spot,
  // before the first frame, which the stage that takes it comes after there.
  if (!readAhead.readsAside()) return;
  readAhead.queue<SoundFile>(path, "", [path] { return readSoundFile(path); });
}

SoundFile loadSound(const std::string& path) {
  std::optional<SoundFile> readAhead = FileReadAhead::take<SoundFile>(path, "");
  // A broken file's reading still counts, so it is not read twice.
  return readAhead ? std::move(*readAhead) : readSoundFile(path);
}

}  // namespace hofwelt::audio
