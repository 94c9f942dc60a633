#include "base/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#ifdef _WIN32
// The other Windows headers take their types from this one.
#include <windows.h>

#include <direct.h>
#include <shellapi.h>
#include <timeapi.h>
#else
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <filesystem>
#include <system_error>
#endif

namespace hofwelt {

#ifdef _WIN32

namespace {

// Not yet named by every SDK's headers (Windows 10 1803 and later).
constexpr DWORD kHighResolutionTimer = 0x00000002;

// Windows sleeps in steps of the system timer, 15.6 ms by default, which would stretch a
// 16.7 ms frame to 31 ms. A high-resolution waitable timer wakes within a fraction of a
// millisecond; where there is none, the timer steps are made 1 ms for the rest of the
// process's life.
HANDLE makeFrameTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer) timeBeginPeriod(1);
  return timer;
}

std::string utf8FromWide(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

void prepareConsole() { SetConsoleOutputCP(CP_UTF8); }

bool standardInputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void pauseConsole(const char* windowsCommand) {
  if (standardInputIsConsole()) std::system(windowsCommand);
}

std::string currentWorkingDirectory() {
  wchar_t buffer[512];
  return _wgetcwd(buffer, 512) ? utf8FromWide(buffer) : std::string();
}

std::string programPath(const char* argvZero) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::string path = arguments && count > 0 ? utf8FromWide(arguments[0]) : argvZero;
  LocalFree(arguments);
  return path;
}

void sleepForSeconds(double seconds) {
  if (seconds <= 0.0) return;
  static const HANDLE timer = makeFrameTimer();
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(seconds * 1e7);  // relative, in 100 ns steps
  if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    WaitForSingleObject(timer, INFINITE);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

#else  // POSIX desktops and the browser

void prepareConsole() {}

std::string currentWorkingDirectory() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::string() : directory.string();
}

std::string programPath(const char* argvZero) { return argvZero; }

#ifdef __EMSCRIPTEN__

// The page shows every line in its console panel; there is no terminal to hold open, and
// reading standard input would make the browser ask with a dialog.
bool standardInputIsConsole() { return false; }

void pauseConsole(const char*) {}

void sleepForSeconds(double) {}

#else

bool standardInputIsConsole() { return isatty(STDIN_FILENO) != 0; }

void pauseConsole(const char*) {
  if (!standardInputIsConsole()) return;
  std::cout << "Press Enter to continue . . ." << std::endl;
  int character = 0;
  do {
    character = std::getchar();
  } while (character != '\n' && character != EOF);
}

void sleepForSeconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

#endif
#endif

#ifdef __EMSCRIPTEN__

namespace {

void (*startUpRest)() = nullptr;

// The page calls back when its images are in (runtime.js); the frame loop that the rest
// starts, and an exit, leave it by throwing, which ends that call alone.
EM_JS(void, callBackWhenImagesAreIn, (), {
  Module['hofweltWhenImagesDecoded'](function() {
    try {
      Module['_hofweltFinishStartUp']();
    } catch (thrown) {
      if (thrown != 'unwind' && !(thrown instanceof ExitStatus)) throw thrown;
    }
  });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hofweltFinishStartUp() { startUpRest(); }

void runOnceImagesAreIn(void (*rest)()) {
  startUpRest = rest;
  callBackWhenImagesAreIn();
  emscripten_exit_with_live_runtime();
}

#else

void runOnceImagesAreIn(void (*rest)()) { rest(); }

#endif

void endProcess(int exitCode) {
#ifdef __EMSCRIPTEN__
  emscripten_force_exit(exitCode);
  std::abort();  // never reached: the page's runtime has ended
#else
  std::exit(exitCode);
#endif
}

int workerThreadCount() {
  return kPlatformHasThreads ? std::max(static_cast<int>(std::thread::hardware_concurrency()), 1)
                             : 0;
}

}  // namespace hofwelt
