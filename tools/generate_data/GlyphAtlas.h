// The game's font as an atlas of glyph coverages and the metrics that place them, drawn
// by FreeType from DejaVu Sans as Debian's fonts-dejavu-core installs it, at one size and
// without hinting, so that each run with the same library writes the same bytes.
#pragma once

#include <optional>
#include <string>

#include "render/FontMetrics.h"
#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

inline constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphAtlas {
  Image image;  // white, the coverage in alpha
  FontMetrics metrics;
};

// Printable ASCII, the Latin-1 letters and signs (the German ones among them), the
// capital sharp s and the German quotation marks and dashes. Nothing when FreeType cannot
// read `fontFile` or the font lacks one of them.
std::optional<GlyphAtlas> drawGlyphAtlas(const std::string& fontFile);

}  // namespace hofwelt::datagen
