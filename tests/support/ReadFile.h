// A whole file's bytes as a string; empty when it cannot be read.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace hofwelt::test {

inline std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace hofwelt::test
