// A Windows icon file made of PNG pictures, the form Windows reads since Vista and
// MinGW's resource compiler takes as it is.
#pragma once

#include <cstdint>
#include <vector>

namespace hofwelt::datagen {

struct IconPicture {
  int size;                       // width and height in pixels, 1 .. 256
  std::vector<std::uint8_t> png;  // the whole PNG file
};

std::vector<std::uint8_t> icoFile(const std::vector<IconPicture>& pictures);

}  // namespace hofwelt::datagen
