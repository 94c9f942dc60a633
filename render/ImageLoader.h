// The game's images read ahead on the start-up workers (in a browser, decoded by the
// page's workers), and taken from there by the objects that upload them.
#pragma once

#include <string>

#include "base/FileReadAhead.h"
#include "render/ImageData.h"

namespace hofwelt {

// Queues the image, with or without its mipmap chain, on the read-ahead's workers.
void readImageAhead(FileReadAhead& readAhead, const std::string& path, Mipmaps mipmaps);

// The image taken from the read-ahead when it holds it read with the same mipmap choice,
// else read now.
ImageData loadImage(const std::string& path, Mipmaps mipmaps);

}  // namespace hofwelt
