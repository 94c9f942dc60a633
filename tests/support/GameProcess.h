// Runs the real game binary under the test's X server and drives it with real input
// events (xdotool / XTest), reading its console output, exit status and screenshots.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Picture.h"
#include "tests/support/PresentedFrames.h"

namespace hofwelt::test {

struct ExitStatus {
  bool exited = false;    // ended by itself (false: killed by a signal or still running)
  int code = -1;          // exit code when exited
  int signal = 0;         // terminating signal, if any
  bool timedOut = false;  // had to be killed by the harness
};

// The game binary under test: $HOFWELT_GAME when set (a sanitizer build, say), else the
// one built with the tests. A Windows build (a .exe) runs under Wine.
std::string gameBinary();
bool gameRunsUnderWine();

// A file path as the game reports it: under Wine, Linux's root is the drive Z:.
std::string pathAsTheGameSeesIt(const std::string& path);

// The folder the game starts in unless a test names another: $HOFWELT_START_DIR when
// set (a released game is played from the folder it was unpacked into, or an installed
// one from anywhere), else data/.
std::string gameStartDirectory();

// Copies the start folder's data into a fresh temporary directory so a test may remove
// or break files.
std::string copyDataDirectory(const std::string& name);

// The directory the end-to-end tests leave their screenshots in: $HOFWELT_SCREENSHOT_DIR
// when set, else build/screenshots (those of the Windows build in its subdirectory
// "windows").
std::string screenshotDirectory();

class GameProcess {
 public:
  // Starts the game in `workingDirectory` (the start folder by default) with the given arguments
  // and the test's environment, plus the "NAME=value" entries of `environment`; standard
  // input is /dev/null, standard output and error go to files. `program` is the game under
  // test, or a path that leads to it another way.
  explicit GameProcess(std::vector<std::string> arguments = {},
                       std::string workingDirectory = gameStartDirectory(),
                       std::vector<std::string> environment = {},
                       std::string program = gameBinary());
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits until the game's window is mapped; empty string when it never appears.
  std::string waitForWindow(std::chrono::seconds timeout = std::chrono::seconds(60));
  // The window is mapped before the scene is loaded: waits until it shows a picture.
  bool waitForFirstFrame(std::chrono::seconds timeout = std::chrono::seconds(60));
  // Waits until the game has presented at least `count` more frames, however long each
  // takes; false when the timeout passes first or the window never was found.
  bool waitForFrames(int count, std::chrono::seconds timeout = std::chrono::seconds(60));
  // What the window shows now; empty when no screenshot could be taken.
  Picture picture();
  // Takes a picture after each frame the game presents until one shows what `shown`
  // looks for, and returns it; empty when none does within the timeout or `frames`
  // presented frames. Screenshots follow the game's frames, so that polling never
  // outruns a slow game on the cores it shares.
  Picture waitForPicture(const std::function<bool(const Picture&)>& shown,
                         std::chrono::seconds timeout = std::chrono::seconds(30),
                         int frames = 1 << 30);
  // Waits until the window shows a picture that differs from `from` beyond noise: the
  // first frame that shows what an input changed. Empty when none comes in time.
  Picture waitForNewPicture(const Picture& from,
                            std::chrono::seconds timeout = std::chrono::seconds(30));
  // Waits until the picture has held still (within noise) over twenty presented frames:
  // whatever moved has come to rest, however slowly the frames come. Returns the last
  // picture; empty when it never holds still in time.
  Picture waitForStillPicture(std::chrono::seconds timeout = std::chrono::seconds(60));
  // Moves the mouse until the view has turned, and returns the first picture that shows
  // the turn. A move that reaches the game between its reading and its re-centring of the
  // pointer is lost, and the view does not turn within a few frames: then the move is
  // made again. Empty when the view never turned.
  Picture turnByUntilShown(int dx, int dy);
  // The same, and waits until the view holds still (the sun's glare follows one frame
  // later). False when the view never turned or never came to rest.
  bool turnBy(int dx, int dy);
  // Waits until standard output has not grown over several presented frames: a released
  // key may still be reported by the frame under way, and the win line stops once the
  // two no longer touch.
  bool waitForQuietOutput(std::chrono::seconds timeout = std::chrono::seconds(30));
  // Waits until `text` appears on standard output (or standard error).
  // Only output after byte `from` of standard output counts.
  bool waitForOutput(const std::string& text,
                     std::chrono::seconds timeout = std::chrono::seconds(60), std::size_t from = 0);
  // Waits for the process to end; kills it after the timeout.
  ExitStatus waitForExit(std::chrono::seconds timeout = std::chrono::seconds(60));
  // Once the frame loop runs, holds Escape until the game has ended (or the timeout has
  // passed).
  ExitStatus quitWithEscape(std::chrono::seconds timeout = std::chrono::seconds(60));

  std::string standardOutput() const;
  std::string standardError() const;

  // Input through the X server, delivered to the focused game window.
  void keyDown(const std::string& key);
  void keyUp(const std::string& key);
  // Holds a key down until `text` appears on standard output, then releases it.
  bool holdKeyUntil(const std::string& key, const std::string& text,
                    std::chrono::seconds timeout = std::chrono::seconds(30), std::size_t from = 0);
  // A switch key acts in every frame it is down, so a held key may toggle several times:
  // taps the key, which switches once, until the last of the key's `lines` printed is
  // `wanted`.
  bool switchTo(const std::string& key, const std::string& wanted,
                const std::vector<std::string>& lines,
                std::chrono::seconds timeout = std::chrono::seconds(30));
  // Holds a key down for at least `frames` presented frames: the game, paced to 60 frames
  // a second at most, walks one step a frame whatever the frame rate.
  bool holdKeyForFrames(const std::string& key, int frames);
  void moveMouseBy(int dx, int dy);
  // Moves the window's top left corner to (x, y) on the screen; the pointer stays put.
  void moveWindowTo(int x, int y);
  void closeWindow();

  // Saves what the window shows as a PNG; returns false when `import` failed.
  bool screenshot(const std::string& path);
  // Window geometry as the X server reports it.
  bool windowSize(int& width, int& height);

  bool running();

 private:
  void focus();
  bool hasFocus();
  bool pointerAtWindowCentre();

  pid_t pid = -1;
  std::string windowId;
  std::unique_ptr<PresentedFrames> presented;
  std::string outputPath;
  std::string errorPath;
  ExitStatus status;
};

// Runs a shell command and returns its standard output.
std::string runCommand(const std::string& command);

}  // namespace hofwelt::test
