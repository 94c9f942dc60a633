/*
 * Checks the outcome of a game process through its exit status, console text and window. Most
 * checks record non-fatal failures, so one run can report several things wrong at once. The
 * frame-loop check goes through the others' steps in order: window, key answer, close request,
 * then the clean end.
 */
#include "tests/support/RunChecks.h"

#include <gtest/gtest.h>

#include <string>

// Last: Xlib defines macros (None, Bool) that clash with the names of other headers.
#include <X11/Xlib.h>

namespace hofwelt::test {

using namespace std::chrono_literals;

// Without a display (while tests are only listed, say) there is nothing to hold.
DisplayConnection::DisplayConnection() : display(XOpenDisplay(nullptr)) {}

DisplayConnection::~DisplayConnection() {
  // The connection is null when no display could be opened, and XCloseDisplay must not be given
  // null.
  if (display) XCloseDisplay(display);
}

void expectCleanEnd(const ExitStatus& status, int code) {
  EXPECT_FALSE(status.timedOut) << "the game hung";
  EXPECT_EQ(status.signal, 0) << "the game died of a signal";
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, code);
}

::testing::AssertionResult opensWindowOfSize(GameProcess& game, int width, int height) {
  if (game.waitForWindow().empty()) {
    return ::testing::AssertionFailure() << "no window opened: " << game.standardError();
  }
  int shownWidth = 0, shownHeight = 0;
  if (!game.windowSize(shownWidth, shownHeight)) {
    return ::testing::AssertionFailure() << "the window's size could not be read";
  }
  if (shownWidth != width || shownHeight != height) {
    return ::testing::AssertionFailure() << "the window is " << shownWidth << " x " << shownHeight
                                         << ", not " << width << " x " << height;
  }
  return ::testing::AssertionSuccess();
}

void expectNoSanitizerReport(const GameProcess& game) {
  const std::string errors = game.standardError();
  // Address, leak and thread reports carry this word in their tool's name; undefined-behaviour
  // messages are found by the text below.
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
}

void expectNamedOnce(const GameProcess& game, const std::string& path) {
  const std::string console = game.standardOutput() + game.standardError();
  const std::size_t first = console.find(path);
  EXPECT_NE(first, std::string::npos) << console;
  // If the path was not found at all, first + 1 wraps round to 0 and this search also finds
  // nothing, so only the expectation above fails.
  EXPECT_EQ(console.find(path, first + 1), std::string::npos) << console;
}

void expectFrameLoopUntilClosed(GameProcess& game) {
  if (game.waitForWindow().empty()) {
    // Without a window the process has probably ended, so its exit code and signal go into the
    // message. FAIL then returns from this function.
    const ExitStatus status = game.waitForExit(60s);
    FAIL() << "no window; exit code " << status.code << ", signal " << status.signal << "\n"
           << game.standardOutput() << game.standardError();
  }
  // Not fatal, so the window is still closed and the exit still checked when the key gets no
  // answer.
  EXPECT_TRUE(game.holdKeyUntil("F2", "enable frameRate", 60s)) << game.standardError();
  game.closeWindow();
  expectCleanEnd(game.waitForExit(60s), 0);
}

}  // namespace hofwelt::test
