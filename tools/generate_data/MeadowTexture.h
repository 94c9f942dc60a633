// The meadow's surface, stretched once over the whole terrain: grass of changing tone,
// clover and dry patches, flowers and a footpath. The game's texture coordinate s runs
// along the grid's rows (world z) and t along its columns (world x), so each texel is
// painted from the world point it lands on.
#pragma once

#include "tools/generate_data/Image.h"
#include "tools/generate_data/MeadowHeights.h"

namespace hofwelt::datagen {

Image paintMeadow(const MeadowHeights& heights, int size);

}  // namespace hofwelt::datagen
