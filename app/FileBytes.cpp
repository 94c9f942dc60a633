#include "app/FileBytes.h"

#include <fstream>
#include <iterator>

namespace hofwelt {

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace hofwelt
