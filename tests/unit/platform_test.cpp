// The platform layer on the system it was built for (under Wine for the Windows build):
// the working directory with non-ASCII letters, the console pause without a console, and
// sleeps precise enough to pace 60 frames a second.
#include "base/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ScratchFiles.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace hofwelt {
namespace {

namespace fs = std::filesystem;

// What a program started by a script, a service or CI has as standard input.
void detachStandardInput() {
#ifdef _WIN32
  SetStdHandle(STD_INPUT_HANDLE, CreateFileW(L"NUL", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
#else
  ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
#endif
}

TEST(Platform, WorkingDirectoryWithNonAsciiLettersComesBackAsUtf8) {
  const test::ScratchDirectory directory(u8"hofwelt-Grüße-aus-Čáslav-");
  const std::string reported = currentWorkingDirectory();
  EXPECT_EQ(reported, fs::current_path().u8string());
  EXPECT_NE(reported.find(u8"Grüße-aus-Čáslav"), std::string::npos) << reported;
}

TEST(Platform, PauseWithoutAConsoleReturnsAtOnce) {
  EXPECT_EXIT(
      {
        detachStandardInput();
        if (standardInputIsConsole()) std::fputs("standard input is a console\n", stderr);
        pauseConsole("pause");
        std::fputs("returned\n", stderr);
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "^returned\n$");
}

// Sleeps in a row, as the frame loop makes them. With Windows' default timer steps of
// 15.6 ms each of them would last a whole step, however short the time asked; a busy
// machine only lengthens sleeps, so the shortest one shows the timer's step.
TEST(Platform, ShortSleepsAreNeitherEarlyNorStretchedToATimerStep) {
  using Clock = std::chrono::steady_clock;
  constexpr double asked = 0.001;
  double shortest = 1.0;
  for (int i = 0; i < 20; ++i) {
    const Clock::time_point start = Clock::now();
    sleepForSeconds(asked);
    shortest = std::min(shortest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  EXPECT_GE(shortest, asked * 0.95);
  EXPECT_LT(shortest, 0.008);
}

}  // namespace
}  // namespace hofwelt
