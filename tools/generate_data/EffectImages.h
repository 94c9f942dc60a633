// The small images: the sun's surface, the water droplet of the spray particles and the
// rainbow gradient that tints the lens flare's halo.
#pragma once

#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

// Nearly white with a faint warm mottling, so the sun reads as a bright disc.
Image paintSunSurface(int size);

// A round droplet, light blue with a white highlight, fading out at its rim on a fully
// transparent background.
Image paintDroplet(int size);

// Hue running from red at the centre through the spectrum to violet at the rim.
Image paintChromaticHalo(int size);

}  // namespace hofwelt::datagen
