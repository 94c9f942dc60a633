// Reading a whole file into memory, for the decoders that take their input as bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hofwelt {

// Every byte of the file; nothing when it cannot be opened or read to its end.
std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path);

}  // namespace hofwelt
