// The cow's hide painted into her texture atlases: black spots on white from noise over
// the model-space surface, so the pattern runs on across parts without seams, with
// pink muzzle and udder, cream horns, dark hooves, eyes and tail tuft.
#pragma once

#include <vector>

#include "tools/generate_data/CowModel.h"
#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

Image paintCowTexture(const std::vector<CowPart>& parts, int size);

}  // namespace hofwelt::datagen
