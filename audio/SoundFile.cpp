#include "audio/SoundFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "render/FileReadAhead.h"

namespace hofwelt::audio {
namespace {

std::vector<unsigned char> readFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::vector<unsigned char> bytes(size);
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

}  // namespace

SoundFile readSoundFile(const std::string& path) { return {decodeSound(readFileBytes(path))}; }

SoundFile loadSound(const std::string& path) {
  std::optional<SoundFile> readAhead = FileReadAhead::takeSound(path);
  return readAhead ? std::move(*readAhead) : readSoundFile(path);
}

}  // namespace hofwelt::audio
