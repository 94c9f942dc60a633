#include "app/FileBytes.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hofwelt {

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path) {
  // Only regular files: a directory, device or pipe in a file's place would never end or
  // never start.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The C streams report a read error as a result, where the C++ ones may throw it.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<unsigned char> bytes;
  unsigned char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace hofwelt
