// The one way a detected failure ends the game: message, console pause, exit code 1.
#pragma once

#include <cstdio>
#include <string>

namespace hofwelt {

enum class PauseSpelling { Lower, Upper };

// Writes the message unchanged (no formatting) to the stream, keeps the console open
// and ends the process with exit code 1 through endProcess: what is registered to run at
// exit runs (the destructors of static objects among it), the objects on the stack are
// not destroyed.
[[noreturn]] void fatalError(std::FILE* stream, const std::string& message,
                             PauseSpelling spelling = PauseSpelling::Lower);

}  // namespace hofwelt
