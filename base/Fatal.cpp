/*
 * Shows a last message, then ends the process.
 */
#include "base/Fatal.h"

#include <cstdlib>

#include "base/Platform.h"

namespace hofwelt {

void fatalError(std::FILE* stream, const std::string& message, PauseSpelling spelling) {
  std::fputs(message.c_str(), stream);
  // Flushed first, or the message could stay buffered during the pause.
  std::fflush(stream);
  pauseConsole(spelling == PauseSpelling::Upper ? "PAUSE" : "pause");
  endProcess(1);
}

}  // namespace hofwelt
