/*
 * Decodes by taking the length and first bits from a lead byte, appending six bits per
 * continuation byte and then checking the result as a whole. Malformed input does not stop it,
 * since each turn of the loop advances at least one byte.
 */
#include "render/Utf8.h"

namespace hofwelt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
  int continuations;
  char32_t bits;
  char32_t smallest;  // a smaller value is an overlong form
};

// -1 continuations: not a lead byte.
Lead leadOf(unsigned char byte) {
  if (byte < 0x80) return {0, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {1, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {2, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return {3, byte & 0x07u, 0x10000};
  return {-1, 0, 0};
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
  std::u32string points;
  std::size_t at = 0;
  while (at < text.size()) {
    const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
    char32_t point = lead.bits;
    int read = 0;
    while (read < lead.continuations && at + 1 + read < text.size() &&
           isContinuation(static_cast<unsigned char>(text[at + 1 + read]))) {
      // For E2 82 AC the lead gives 0x2, then 0x82, then 0x20AC.
      point = point << 6 | (static_cast<unsigned char>(text[at + 1 + read]) & 0x3Fu);
      ++read;
    }
    const bool whole = lead.continuations >= 0 && read == lead.continuations;
    const bool valid = whole && point >= lead.smallest && point <= 0x10FFFF &&
                       !(point >= 0xD800 && point <= 0xDFFF);
    points.push_back(valid ? point : kReplacement);
    // After a failure only one byte is skipped and the rest are examined afresh: E2 82 41 gives
    // U+FFFD twice, then 'A'.
    at += valid ? 1 + read : 1;
  }
  return points;
}

}  // namespace hofwelt
