// The few things that differ between Windows and POSIX desktops: the console pause,
// the working directory and sleeping. Everything platform-specific lives here.
#pragma once

#include <string>

namespace hofwelt {

// Keeps a console window open after a fatal error. On Windows this runs the given
// shell command ("pause" or "PAUSE"); elsewhere it prints a prompt and waits for Enter,
// but only when standard input is a terminal, so scripted runs never hang.
void pauseConsole(const char* windowsCommand);

// The current working directory as UTF-8; empty when it cannot be read.
std::string currentWorkingDirectory();

// Blocks the calling thread until the given number of seconds has passed.
void sleepForSeconds(double seconds);

}  // namespace hofwelt
