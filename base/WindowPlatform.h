// What differs between a desktop window and a browser page's canvas: who runs the frames,
// when the start-up ends, the game's clock, and the pointer. On a desktop the game owns
// its loop and re-centres a hidden pointer; a page hands each frame to the browser, which
// captures the pointer on a click (pointer lock) and reports its motion, and gives it back
// on Escape.
#pragma once

#include <functional>

struct GLFWwindow;
struct GLFWcursor;

namespace hofwelt {

// The window's hints that differ by platform, given before it opens. A page's canvas asks
// for no alpha channel: the picture is opaque, and the browser composites a canvas with
// one onto the page as premultiplied colour every frame. A desktop window keeps GLFW's
// defaults.
void hintPlatformWindow();

// Runs `lastStep`, the start-up's last, which the first frame does without. A desktop runs
// it at once, before its frame loop starts. A browser runs it right after the loop's first
// frame has been shown, in the time the page waits for the player's click (and, should the
// click come first, before the frame after it), so that what it costs does not hold back
// the first picture; it is kept until then. Call it before runFrameLoop.
void finishStartUp(std::function<void()> lastStep);

// Runs `playFrame` until it returns false. In a browser it is called once per animation
// frame and its result is not heeded, since a page cannot quit; the page pauses the game
// from its first frame until a click, and after Escape until the next, and no frame runs
// meanwhile. There the call never returns and the caller's stack is gone, so `playFrame`
// must not reach into it.
void runFrameLoop(const std::function<bool()>& playFrame);

// Seconds since GLFW started, less the time the game was paused.
double gameClockSeconds();

// Hides the pointer over the window; the cursor returned (none in a browser) goes to
// `releasePointer` when the window closes. In a browser a click on the canvas captures
// the pointer.
GLFWcursor* hidePointer(GLFWwindow* window);
void releasePointer(GLFWcursor* hiddenCursor);

// Whether the pointer's motion turns the view: the window has input focus, or in a browser
// the canvas holds the pointer.
bool pointerTurnsView(GLFWwindow* window);

// Puts the pointer where the next reading counts its motion from. A browser's captured
// pointer has no place on screen, so its reported place moves by its motion alone and is
// simply set back.
void placePointer(GLFWwindow* window, double x, double y);

// The keys block's lines for starting and leaving the game: Escape quits on a desktop; a
// page starts on a click and pauses on Escape. startAndStopKeys gives this platform's.
inline constexpr const char* kDesktopStartAndStopKeys = "Escape: quit";
inline constexpr const char* kPageStartAndStopKeys = "Click: play\nEscape: pause";
const char* startAndStopKeys();

}  // namespace hofwelt
