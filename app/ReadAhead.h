// Images and models read on worker threads while the window and its OpenGL context come
// up. Each reader takes its file where it used to read it, so the uploads, the messages
// and the fatal errors keep their order; a file not read ahead is read on the spot.
#pragma once

#include <string>
#include <vector>

#include "render/ImageFile.h"
#include "world/ModelFile.h"

namespace hofwelt {

// Starts reading, in the order given, on as many threads as the machine has cores. The
// images of `mipmapped` (read after `images`) come with their mipmap chain built.
void readAhead(const std::vector<std::string>& models, const std::vector<std::string>& images,
               const std::vector<std::string>& mipmapped);

// The same as loadImage32(path) and importModelFile(path), plus the mipmap chain for an
// image read ahead as mipmapped; each file read ahead is handed out once.
ImageData takeImage(const std::string& path);
ImportedModel takeModel(const std::string& path);

}  // namespace hofwelt
