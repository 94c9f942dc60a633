// Mirla's head seen from the front, drawn with smooth edges on a clear background: the
// game's icon, legible from 16 pixels up.
#pragma once

#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

Image paintMirlaHead(int size);

}  // namespace hofwelt::datagen
