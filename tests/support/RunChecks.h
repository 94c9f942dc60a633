// What every run of the real game on hostile input must show: it ends by itself, by no
// signal and without a sanitizer report; and where it runs on, its frame loop runs and a
// close request ends it with code 0.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

struct _XDisplay;

namespace hofwelt::test {

// An X server started without -noreset resets when its last client leaves, and a game
// starting meanwhile fails to open the display. A test program that starts one game
// after another keeps a connection of its own open while it runs.
class DisplayConnection {
 public:
  DisplayConnection();
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

 private:
  _XDisplay* display;
};

void expectCleanEnd(const ExitStatus& status, int code);

// The game opens its window, and the window is `width` by `height`.
::testing::AssertionResult opensWindowOfSize(GameProcess& game, int width, int height);

// Sanitizer builds of the game (HOFWELT_GAME) report on standard error.
void expectNoSanitizerReport(const GameProcess& game);

// The console (standard output and error together) names `path` exactly once.
void expectNamedOnce(const GameProcess& game, const std::string& path);

// Waits for the window and for the frame-rate switch to answer, which it does only in the
// frame loop, after the scene is built; then closes the window.
void expectFrameLoopUntilClosed(GameProcess& game);

}  // namespace hofwelt::test
