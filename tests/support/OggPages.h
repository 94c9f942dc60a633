// Setting the checksums of Ogg pages after their bytes were changed on purpose, so a
// damaged or hostile sound file gets past the checksums to the decoder behind them.
#pragma once

#include <ogg/ogg.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace hofwelt::test {

// The checksum of every whole page from the start of the bytes, up to the first place
// that is no whole page.
inline void setOggPageChecksums(std::vector<unsigned char>& bytes) {
  constexpr std::size_t kFixedHeader = 27;  // the last byte counts the lacing values
  std::size_t at = 0;
  while (at + kFixedHeader <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0) {
    const std::size_t header = kFixedHeader + bytes[at + kFixedHeader - 1];
    if (at + header > bytes.size()) return;
    std::size_t body = 0;
    for (std::size_t i = kFixedHeader; i < header; ++i) body += bytes[at + i];
    if (at + header + body > bytes.size()) return;
    ogg_page page{&bytes[at], static_cast<long>(header), &bytes[at + header],
                  static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    at += header + body;
  }
}

}  // namespace hofwelt::test
