#include "tools/generate_icon/IcoFile.h"

namespace hofwelt::datagen {
namespace {

void put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, unsigned value) {
  put16(out, value & 0xffffu);
  put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> icoFile(const std::vector<IconPicture>& pictures) {
  constexpr unsigned headerSize = 6;
  constexpr unsigned entrySize = 16;
  std::vector<std::uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<unsigned>(pictures.size()));
  unsigned offset = headerSize + entrySize * static_cast<unsigned>(pictures.size());
  for (const IconPicture& picture : pictures) {
    // A size of 256 does not fit the byte and is written as 0.
    out.push_back(static_cast<std::uint8_t>(picture.size % 256));
    out.push_back(static_cast<std::uint8_t>(picture.size % 256));
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    put16(out, 1);     // colour planes
    put16(out, 32);    // bits per pixel
    put32(out, static_cast<unsigned>(picture.png.size()));
    put32(out, offset);
    offset += static_cast<unsigned>(picture.png.size());
  }
  for (const IconPicture& picture : pictures) {
    out.insert(out.end(), picture.png.begin(), picture.png.end());
  }
  return out;
}

}  // namespace hofwelt::datagen
