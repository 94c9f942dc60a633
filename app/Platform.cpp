/*
 * Chooses between Windows and POSIX calls at compile time for the console and the working
 * directory, while sleeping goes through the standard library on both.
 */
#include "app/Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace hofwelt {

void pauseConsole(const char* windowsCommand) {
#ifdef _WIN32
  std::system(windowsCommand);
#else
  (void)windowsCommand;
  if (!isatty(STDIN_FILENO)) return;
  std::cout << "Press Enter to continue . . ." << std::endl;
  // An int rather than a char, so that EOF stays distinct from every character and ends the loop
  // too.
  int character = 0;
  do {
    character = std::getchar();
  } while (character != '\n' && character != EOF);
#endif
}

std::string currentWorkingDirectory() {
#ifdef _WIN32
  wchar_t buffer[512];
  if (!_wgetcwd(buffer, 512)) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, buffer, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminating null: 0 means failure and 1 an empty path, while "abc" gives 4
  // and a string of 3.
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
#else
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
#endif
}

void sleepForSeconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace hofwelt
