/*
 * Opens and closes the single GLFW window the benchmarks draw in, with the steps ordered so that
 * each finds the state it depends on.
 */
#include "bench/BenchWindow.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Game.h"
#include "app/Globals.h"
#include "bench/BenchFailure.h"

namespace hofwelt::bench {

void openBenchWindow(int width, int height, bool visible) {
  if (!glfwInit()) benchFailure("Failed to initialize GLFW: is DISPLAY set?");
  hintGameWindow();
  // Set after the game's hints so that this visibility wins; hints affect only windows created
  // later.
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  windowWidth = width;
  windowHeight = height;
  window = glfwCreateWindow(width, height, "Hofwelt benchmark", nullptr, nullptr);
  if (!window) benchFailure("Failed to open a window with an OpenGL 3.3 context");
  glfwMakeContextCurrent(window);
  glfwSwapInterval(0);
  glewExperimental = GL_TRUE;
  // GLEW looks up its functions through the current context, so one must already be current.
  if (glewInit() != GLEW_OK) benchFailure("Failed to initialize GLEW");
  // GLEW probes with a call a core context rejects; that stale error is not ours.
  while (glGetError() != GL_NO_ERROR) {
  }
}

void closeBenchWindow() {
  glfwDestroyWindow(window);
  window = nullptr;
  glfwTerminate();
}

}  // namespace hofwelt::bench
