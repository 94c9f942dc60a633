// The images the browser's page decoded for the game: its workers decode the game's image
// files with the game's own reader while the data download and the game's start-up runs
// up to its scene (app/web/imageWorker.js), so the game need not decode them on the
// page's one thread.
#pragma once

#include <optional>
#include <string>

#include "render/ImageData.h"

namespace hofwelt {

// The pixels the page decoded from the file at `path`, without a mipmap chain, handed
// out once; nothing where the page decoded none (always on the desktop).
std::optional<ImageData> takeImageDecodedByPage(const std::string& path);

}  // namespace hofwelt
