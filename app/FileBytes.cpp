#include "app/FileBytes.h"

#include <cstdio>

namespace hofwelt {

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path) {
  // The C streams report a read error (a directory, a failing disk) as a result, where
  // the C++ ones may throw it.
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
