#include "tests/support/GameProcess.h"

#include "tests/support/Picture.h"
#include "tests/support/ReadFile.h"
#include "world/FarmerMotion.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace hofwelt::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only makes up a name and creates nothing. The process id separates test programs running side by
// side, the counter separates calls within one: "hofwelt-stdout-4711-1", then
// "hofwelt-stderr-4711-2".
std::string temporaryPath(const std::string& stem) {
  static int counter = 0;
  return (fs::temp_directory_path() /
          ("hofwelt-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
      .string();
}

void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

std::string gameBinary() {
  const char* chosen = std::getenv("HOFWELT_GAME");
  // A variable that is set but empty counts as not set.
  return chosen && *chosen ? chosen : HOFWELT_GAME_BINARY;
}

bool gameRunsUnderWine() {
  const std::string game = gameBinary();
  // The length is checked first because size() - 4 would wrap around for a shorter name.
  return game.size() > 4 && game.compare(game.size() - 4, 4, ".exe") == 0;
}

std::string pathAsTheGameSeesIt(const std::string& path) {
  if (!gameRunsUnderWine()) return path;
  // Wine shows the root of the Unix file system as drive Z:, so /tmp/a.png becomes Z:\tmp\a.png.
  std::string windowsPath = "Z:" + path;
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  return windowsPath;
}

// Returns what the command printed on its standard output; its exit code is dropped, and a pipe
// that cannot be opened gives an empty string. pclose waits for the command, so it has finished by
// the time this returns.
std::string runCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

std::string gameStartDirectory() {
  const char* chosen = std::getenv("HOFWELT_START_DIR");
  return chosen && *chosen ? chosen : HOFWELT_DATA_DIR;
}

// A test can change the copy and leave the original data alone. Nothing here deletes it, and
// fs::copy throws if it fails.
std::string copyDataDirectory(const std::string& name) {
  const std::string target = temporaryPath(name);
  fs::copy(gameStartDirectory(), target, fs::copy_options::recursive);
  return target;
}

std::string screenshotDirectory() {
  const char* chosen = std::getenv("HOFWELT_SCREENSHOT_DIR");
  const std::string directory =
      chosen && *chosen ? std::string(chosen)
                        : std::string(HOFWELT_BUILD_DIR) +
                              (gameRunsUnderWine() ? "/screenshots/windows" : "/screenshots");
  fs::create_directories(directory);
  return directory;
}

GameProcess::GameProcess(std::vector<std::string> arguments, std::string workingDirectory,
                         std::vector<std::string> environment, std::string program)
    : outputPath(temporaryPath("stdout")), errorPath(temporaryPath("stderr")) {
  std::vector<std::string> argv{std::move(program)};
  // Under Wine the script is what gets executed, and the game becomes its first argument, ahead of
  // the test's own.
  if (gameRunsUnderWine()) argv.insert(argv.begin(), HOFWELT_SOURCE_DIR "/tools/wine.sh");
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Both processes go on from here. The parent only keeps the pid; if fork fails, that is -1,
  // which running() takes as not running.
  pid = fork();
  if (pid == 0) {
    // _exit skips the exit handlers and stdio buffers inherited from the test program, which would
    // otherwise run or be written twice.
    if (chdir(workingDirectory.c_str()) != 0) _exit(127);
    // putenv keeps the pointer itself, so the strings must live until execv; `environment` does.
    for (std::string& entry : environment) putenv(entry.data());
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    // execv wants a null-terminated array of pointers. These point into argv, which must not
    // change from here on.
    std::vector<char*> raw;
    for (std::string& argument : argv) raw.push_back(argument.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv fails; the test then sees exit code 127.
    _exit(127);
  }
}

// The waitpid after the kill collects the child, so no zombie remains. The output files go with
// the object, so their text has to be read before.
GameProcess::~GameProcess() {
  if (running()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::remove(outputPath.c_str());
  std::remove(errorPath.c_str());
}

// waitpid can collect a child only once, so the first call that finds it ended stores how, and
// later calls return on the first line. Exit code 3 gives exited, code 3, signal 0; a segmentation
// fault gives code -1 and signal SIGSEGV.
bool GameProcess::running() {
  if (pid <= 0 || status.exited || status.signal != 0) return false;
  int raw = 0;
  if (waitpid(pid, &raw, WNOHANG) == 0) return true;
  status.exited = WIFEXITED(raw);
  status.code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  return false;
}

std::string GameProcess::waitForWindow(std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && running()) {
    std::istringstream ids(
        runCommand("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
    // Takes the first id listed. Nothing listed means the window is not visible yet, and the
    // search is repeated.
    if (ids >> windowId) {
      presented = std::make_unique<PresentedFrames>(std::stoul(windowId));
      focus();
      return windowId;
    }
    pause(100);
  }
  return {};
}

// A window that is still black has a mean brightness of 0 and does not count as drawn. The same
// file is overwritten by each attempt and removed at the end.
bool GameProcess::waitForFirstFrame(std::chrono::seconds timeout) {
  const std::string path = temporaryPath("frame") + ".png";
  const auto deadline = Clock::now() + timeout;
  bool drawn = false;
  while (!drawn && Clock::now() < deadline && running()) {
    drawn = screenshot(path) && meanColor(loadPicture(path), {0, 0, 1, 1}).brightness() > 3.0;
    if (!drawn) pause(200);
  }
  std::remove(path.c_str());
  return drawn;
}

namespace {

// A mean difference of half a level per channel: a turn, a step or the spray changes far
// more, a cow wandering far off or a few last droplets less.
constexpr double kPictureNoise = 0.5;
// With a comparison every five frames, stillness takes four matching comparisons in a row.
constexpr int kStillFrames = 20;
constexpr int kFramesBetweenStillPictures = 5;
// A move of the mouse shows in the game's next frame or the one after.
constexpr int kFramesToShowATurn = 10;
constexpr int kQuietFrames = 10;

// Rounds up, so 200 ms left still allows a wait of 1 s, and a wait may overrun its deadline by
// almost a second. A deadline already past gives 0, never a negative time.
std::chrono::seconds secondsLeft(Clock::time_point deadline) {
  return std::chrono::ceil<std::chrono::seconds>(
      std::max(deadline - Clock::now(), Clock::duration::zero()));
}

// A missing picture counts as different, so failed screenshots can never pass for a view at rest.
bool differ(const Picture& first, const Picture& second) {
  return first.empty() || second.empty() ||
         meanDifference(first, second, {0, 0, 1, 1}) > kPictureNoise;
}

}  // namespace

// Returns false at once while no window has been found, since there is no frame counter yet.
bool GameProcess::waitForFrames(int count, std::chrono::seconds timeout) {
  return presented && presented->waitFor(count, timeout);
}

Picture GameProcess::picture() {
  const std::string path = temporaryPath("picture") + ".png";
  Picture shown = screenshot(path) ? loadPicture(path) : Picture{};
  std::remove(path.c_str());
  return shown;
}

// Looks before it waits, so `frames` = 10 allows up to eleven pictures, each one presented frame
// or more after the last. A failed screenshot is skipped without ending the search.
Picture GameProcess::waitForPicture(const std::function<bool(const Picture&)>& shown,
                                    std::chrono::seconds timeout, int frames) {
  const auto deadline = Clock::now() + timeout;
  for (int frame = 0; frame <= frames && running(); ++frame) {
    Picture now = picture();
    if (!now.empty() && shown(now)) return now;
    if (!waitForFrames(1, secondsLeft(deadline))) break;
  }
  return {};
}

Picture GameProcess::waitForNewPicture(const Picture& from, std::chrono::seconds timeout) {
  return waitForPicture([&from](const Picture& now) { return differ(from, now); }, timeout);
}

// Each picture is compared with the one before it, not with the first, so a drift of less than
// kPictureNoise per step still counts as rest. The count runs 5, 10, 15, 20 and falls back to 0 at
// any larger change.
Picture GameProcess::waitForStillPicture(std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  Picture previous = picture();
  int stillFor = 0;
  while (running() && waitForFrames(kFramesBetweenStillPictures, secondsLeft(deadline))) {
    Picture now = picture();
    stillFor = differ(previous, now) ? 0 : stillFor + kFramesBetweenStillPictures;
    if (stillFor >= kStillFrames) return now;
    previous = std::move(now);
  }
  return {};
}

Picture GameProcess::turnByUntilShown(int dx, int dy) {
  const Picture before = picture();
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  const auto turned = [&before](const Picture& now) { return differ(before, now); };
  while (Clock::now() < deadline && running()) {
    moveMouseBy(dx, dy);
    Picture shown = waitForPicture(turned, secondsLeft(deadline), kFramesToShowATurn);
    if (!shown.empty()) return shown;
  }
  return {};
}

bool GameProcess::turnBy(int dx, int dy) {
  return !turnByUntilShown(dx, dy).empty() && !waitForStillPicture().empty();
}

// `from` skips earlier standard output, so a repeated message can be awaited; standard error is
// always searched from its beginning.
bool GameProcess::waitForOutput(const std::string& text, std::chrono::seconds timeout,
                                std::size_t from) {
  const auto deadline = Clock::now() + timeout;
  auto seen = [&] {
    const std::string output = standardOutput();
    return (output.size() > from && output.find(text, from) != std::string::npos) ||
           standardError().find(text) != std::string::npos;
  };
  while (Clock::now() < deadline) {
    if (seen()) return true;
    // The game may write its last lines between the search above and its end, so the files are
    // searched once more.
    if (!running()) return seen();
    pause(50);
  }
  return false;
}

ExitStatus GameProcess::waitForExit(std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running()) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      status.timedOut = true;
      // This waitpid collected the child behind running()'s back; the signal set here keeps
      // running() from asking for it again.
      status.signal = SIGKILL;
      break;
    }
    pause(50);
  }
  return status;
}

ExitStatus GameProcess::quitWithEscape(std::chrono::seconds timeout) {
  // Escape is read in the frame loop: a game still building its scene (the first game
  // under a cold Wine, say) is given the time to reach the loop first, and the loop
  // alone presents frames.
  if (!windowId.empty()) waitForFrames(1, timeout);
  keyDown("Escape");
  const ExitStatus ended = waitForExit(timeout);
  // The key is held in the X server, not in the game, so it must be released even after the game
  // has gone, or the next one would start with Escape down.
  keyUp("Escape");
  return ended;
}

namespace {

// The Windows C runtime ends each line written in text mode with "\r\n".
std::string consoleText(std::string text) {
  if (!gameRunsUnderWine()) return text;
  // Only the '\r' is erased and the search goes on from the '\n' that takes its place, so
  // "a\r\r\n" keeps its first '\r'.
  std::size_t end = 0;
  while ((end = text.find("\r\n", end)) != std::string::npos) text.erase(end, 1);
  return text;
}

}  // namespace

// Reads the whole file anew on each call, so the text grows while the game runs.
std::string GameProcess::standardOutput() const { return consoleText(readFile(outputPath)); }
std::string GameProcess::standardError() const { return consoleText(readFile(errorPath)); }

void GameProcess::focus() { runCommand("xdotool windowfocus " + windowId + " 2>/dev/null"); }

void GameProcess::keyDown(const std::string& key) {
  // xdotool sends the key to whichever window has the focus, so the game's must have it first.
  focus();
  runCommand("xdotool keydown " + key);
}

void GameProcess::keyUp(const std::string& key) { runCommand("xdotool keyup " + key); }

// Both events reach the X server at once, so the game reads them in one poll: its latch
// of presses then counts the key down in exactly one frame, however long frames take.
void GameProcess::tapKey(const std::string& key) {
  focus();
  runCommand("xdotool keydown --delay 0 " + key + " keyup --delay 0 " + key);
}

bool GameProcess::holdKeyUntil(const std::string& key, const std::string& text,
                               std::chrono::seconds timeout, std::size_t from) {
  keyDown(key);
  const bool seen = waitForOutput(text, timeout, from);
  keyUp(key);
  return seen;
}

// Quiet means that the output did not grow over kQuietFrames presented frames. A game that ends or
// stops presenting gives false, even if it printed nothing more.
bool GameProcess::waitForQuietOutput(std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t size = standardOutput().size();
  while (running() && waitForFrames(kQuietFrames, secondsLeft(deadline))) {
    const std::size_t now = standardOutput().size();
    if (now == size) return true;
    size = now;
  }
  return false;
}

bool GameProcess::switchTo(const std::string& key, const std::string& wanted,
                           const std::vector<std::string>& lines, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  auto lastLine = [&](const std::string& output, std::size_t& position) {
    std::string last;
    position = 0;
    for (const std::string& line : lines) {
      const std::size_t found = output.rfind(line + "\n");
      if (found != std::string::npos && found + 1 > position) {
        position = found + 1;
        last = line;
      }
    }
    return last;
  };
  // A key held until its line shows switches once for each frame it stays down, and how
  // many frames that is depends on how the poll, xdotool and the frames fall: a run can
  // meet only even counts. A tap switches exactly once, as the loop latches a press it
  // finds released; one the window missed shows no line within its frames and is made
  // again.
  constexpr int kFramesForATap = 30;
  while (Clock::now() < deadline && running()) {
    std::size_t before = 0;
    lastLine(standardOutput(), before);
    tapKey(key);
    std::size_t now = before;
    for (int frames = 0;
         now == before && frames < kFramesForATap && waitForFrames(1, secondsLeft(deadline));
         ++frames) {
      lastLine(standardOutput(), now);
    }
    waitForQuietOutput();
    if (lastLine(standardOutput(), now) == wanted) return true;
  }
  return false;
}

bool GameProcess::holdKeyForFrames(const std::string& key, int frames) {
  keyDown(key);
  const bool held = waitForFrames(frames);
  keyUp(key);
  return held;
}

// The game turns the view only while its window has the input focus, and its first frame
// with focus only re-centres the pointer; a move made before that frame would be lost.
void GameProcess::moveMouseBy(int dx, int dy) {
  if (!hasFocus()) {
    // Off the centre first, so that the pointer back there shows that frame has run.
    runCommand("xdotool mousemove --window " + windowId + " 1 1");
    focus();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (!(hasFocus() && pointerAtWindowCentre()) && Clock::now() < deadline && running()) {
      pause(20);
    }
  }
  // The "--" keeps a negative offset from being read as an option.
  runCommand("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

void GameProcess::moveWindowTo(int x, int y) {
  runCommand("xdotool windowmove --sync " + windowId + " " + std::to_string(x) + " " +
             std::to_string(y));
}

// Where the game puts the pointer: the middle of its window, as cursorCentre rounds it.
bool GameProcess::pointerAtWindowCentre() {
  const auto value = [](const std::string& shell, const std::string& name) {
    const std::size_t at = shell.find(name + "=");
    return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + name.size() + 1);
  };
  const std::string pointer = runCommand("xdotool getmouselocation --shell 2>/dev/null");
  const std::string geometry =
      runCommand("xdotool getwindowgeometry --shell " + windowId + " 2>/dev/null");
  const glm::ivec2 centre =
      scene::cursorCentre({value(geometry, "WIDTH"), value(geometry, "HEIGHT")});
  return value(pointer, "X") == value(geometry, "X") + centre.x &&
         value(pointer, "Y") == value(geometry, "Y") + centre.y;
}

bool GameProcess::hasFocus() {
  std::string focused = runCommand("xdotool getwindowfocus 2>/dev/null");
  // The command's output ends with a newline, which would make the comparison with the bare id
  // fail.
  while (!focused.empty() && std::isspace(static_cast<unsigned char>(focused.back()))) {
    focused.pop_back();
  }
  // Without the first test, an empty id would match an empty answer from xdotool.
  return !windowId.empty() && focused == windowId;
}

// What a window manager sends when the close button is clicked.
void GameProcess::closeWindow() {
  Display* display = XOpenDisplay(nullptr);
  if (!display || windowId.empty()) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(windowId);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 means the data is passed as longs, in data.l.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the X server delivers the event to the client that created the window.
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  // Closing the connection also sends what Xlib still holds in its buffer, the event included.
  XCloseDisplay(display);
}

// Without a window id, import would wait for someone to click a window.
bool GameProcess::screenshot(const std::string& path) {
  if (windowId.empty()) return false;
  return std::system(("import -window " + windowId + " " + path + " 2>/dev/null").c_str()) == 0;
}

bool GameProcess::windowSize(int& width, int& height) {
  std::istringstream info(runCommand("xwininfo -id " + windowId + " 2>/dev/null"));
  std::string line;
  // sscanf leaves a value alone on lines that do not match, so zeros remain if the window is gone,
  // and the result is then false.
  width = height = 0;
  while (std::getline(info, line)) {
    std::sscanf(line.c_str(), "  Width: %d", &width);
    std::sscanf(line.c_str(), "  Height: %d", &height);
  }
  return width > 0 && height > 0;
}

}  // namespace hofwelt::test
