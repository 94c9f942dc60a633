#include "base/WindowPlatform.h"

#include <GLFW/glfw3.h>

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hofwelt {

#ifdef __EMSCRIPTEN__

namespace {

// The page's own script (app/web/page.js) keeps the pause and counts the frames drawn; it
// pauses the game from its first frame until a click, and again on Escape or when the tab
// hides. It also times the pauses, from the moment it pauses: a hidden tab draws no frame
// that could note when the pause began.
EM_JS(int, pageWantsPause, (), { return Module['hofweltPaused'](); });
EM_JS(double, secondsPaused, (), { return Module['hofweltSecondsPaused'](); });
EM_JS(int, pagePointerCaptured, (), { return document.pointerLockElement == Module['canvas']; });
EM_JS(void, pageShowsFrame, (), { Module['hofweltFrameShown'](); });
EM_JS(void, setPagePointerPlace, (double x, double y), {
  Browser.mouseX = x;
  Browser.mouseY = y;
});

// Kept by finishStartUp until a frame has been shown.
std::function<void()> startUpsLastStep;
bool frameShown = false;

void playPageFrame(void* playFrame) {
  // The browser has put the frame shown in the call before on the screen by now. The step
  // is let go before it runs, and with it what it holds.
  if (frameShown && startUpsLastStep) std::exchange(startUpsLastStep, nullptr)();
  if (pageWantsPause()) return;
  (*static_cast<std::function<bool()>*>(playFrame))();
  pageShowsFrame();
  frameShown = true;
}

}  // namespace

void hintPlatformWindow() { glfwWindowHint(GLFW_ALPHA_BITS, 0); }

void finishStartUp(std::function<void()> lastStep) { startUpsLastStep = std::move(lastStep); }

void runFrameLoop(const std::function<bool()>& playFrame) {
  // Kept for the browser to call after this function's stack is gone.
  static std::function<bool()> frame;
  frame = playFrame;
  emscripten_set_main_loop_arg(playPageFrame, &frame, 0, true);
}

// The page captures the pointer on the player's click: asked for before any gesture, a
// browser refuses it.
GLFWcursor* hidePointer(GLFWwindow*) { return nullptr; }

bool pointerTurnsView(GLFWwindow*) { return pagePointerCaptured(); }

void placePointer(GLFWwindow*, double x, double y) { setPagePointerPlace(x, y); }

const char* startAndStopKeys() { return kPageStartAndStopKeys; }

#else

namespace {
double secondsPaused() { return 0.0; }
}  // namespace

void hintPlatformWindow() {}

void finishStartUp(std::function<void()> lastStep) { lastStep(); }

void runFrameLoop(const std::function<bool()>& playFrame) {
  while (playFrame()) {
  }
}

// The farmer re-centres the pointer every frame instead of capturing it, so the cursor is
// hidden with a fully transparent 1 x 1 image.
GLFWcursor* hidePointer(GLFWwindow* window) {
  unsigned char transparentPixel[4] = {0, 0, 0, 0};
  const GLFWimage image{1, 1, transparentPixel};
  GLFWcursor* hiddenCursor = glfwCreateCursor(&image, 0, 0);
  glfwSetCursor(window, hiddenCursor);
  return hiddenCursor;
}

bool pointerTurnsView(GLFWwindow* window) {
  return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
}

void placePointer(GLFWwindow* window, double x, double y) { glfwSetCursorPos(window, x, y); }

const char* startAndStopKeys() { return kDesktopStartAndStopKeys; }

#endif

double gameClockSeconds() { return glfwGetTime() - secondsPaused(); }

void releasePointer(GLFWcursor* hiddenCursor) {
  if (hiddenCursor) glfwDestroyCursor(hiddenCursor);
}

}  // namespace hofwelt
