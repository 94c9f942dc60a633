// The game's words are UTF-8 in its sources; the layout places code points.
#pragma once

#include <string>

namespace hofwelt {

// The code points of `text`; each byte that does not begin a well-formed sequence (a
// stray continuation, an overlong or cut-off form, a surrogate) becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace hofwelt
