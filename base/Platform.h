// The few things that differ between Windows, POSIX desktops and a browser page: the
// console, the working directory, the program's path, sleeping, threads and when the
// start-up's rest runs. What differs
// between a desktop window and a page's canvas is in base/WindowPlatform.h.
#pragma once

#include <future>
#include <string>

namespace hofwelt {

// Makes the console show the game's UTF-8 output as UTF-8 (Windows consoles start in a
// legacy code page, which garbles a working directory with non-ASCII letters).
void prepareConsole();

// Whether standard input is an interactive console or terminal, rather than a file, a
// pipe or nothing at all.
bool standardInputIsConsole();

// Keeps a console window open after a fatal error, but only when standard input is a
// console, so scripted runs and programs started without a console never hang. On
// Windows this runs the given shell command ("pause" or "PAUSE"); elsewhere it prints a
// prompt and waits for Enter.
void pauseConsole(const char* windowsCommand);

// The current working directory as UTF-8; empty when it cannot be read.
std::string currentWorkingDirectory();

// The program's path as it was started (the first element of the command line), as
// UTF-8 like every other line the game prints. `argvZero` is main's argv[0]; on Windows
// the path comes from the wide command line instead, since argv holds it in the ANSI
// code page, which cannot spell every folder's name.
std::string programPath(const char* argvZero);

// Blocks the calling thread until at least the given number of seconds has passed, and
// not much longer: to within about a millisecond, also on Windows. In a browser it
// returns at once: a page cannot block, and the browser paces its frames itself.
void sleepForSeconds(double seconds);

// Ends the process with the exit code, running what is registered to run at exit. In a
// browser the page keeps calling the frames after an ordinary exit; this stops them too.
[[noreturn]] void endProcess(int exitCode);

// Whether the game may start threads. A page runs without them: threads in a browser
// need the server to send cross-origin isolation headers, which most static hosts do not,
// so there the start-up's work runs in line. Acted on by the two functions below only.
#ifdef __EMSCRIPTEN__
inline constexpr bool kPlatformHasThreads = false;
#else
inline constexpr bool kPlatformHasThreads = true;
#endif

// The threads for a pool of workers: one a core, or none without threads, when the pool
// runs each piece of work as it is handed over.
int workerThreadCount();

// Starts `work` on a thread of its own; without threads it runs when its result is first
// asked for.
template <typename Result>
std::future<Result> startAside(Result (*work)()) {
  return std::async(kPlatformHasThreads ? std::launch::async : std::launch::deferred, work);
}

// Runs `rest`, the start-up from the scene's assembly on. A desktop runs it at once, its
// images being read ahead on threads meanwhile. A page's workers decode the game's images
// while the start-up before this call runs on the page's one thread (app/web/runtime.js),
// and `rest` runs once they are in; the call returns to the browser for that, so there it
// never returns and the caller's stack is gone.
void runOnceImagesAreIn(void (*rest)());

}  // namespace hofwelt
