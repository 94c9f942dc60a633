// Whether an image is read with its mipmap chain: the table of files says so for each
// image, and the image reader acts on it.
#pragma once

namespace hofwelt {

// A user whose sampler never reads the chain (the sky box) or who reads the image for its
// values (the heightmap) saves the time of building it.
enum class Mipmaps { Build, Skip };

}  // namespace hofwelt
