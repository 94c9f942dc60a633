#include "app/Game.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Globals.h"
#include "app/MainLoop.h"
#include "app/Scene.h"
#include "audio/SoundStage.h"
#include "base/Fatal.h"
#include "base/Platform.h"
#include "base/WindowPlatform.h"

namespace hofwelt {
namespace {

void readWindowSize(int argc, char** argv) {
  const WindowSizeArguments arguments = parseWindowSize(argc, argv);
  if (argc == 3) std::cout << "you are executing '" << programPath(argv[0]) << "'" << std::endl;
  switch (arguments.outcome) {
    case WindowSizeArguments::Outcome::Default:
      std::cout << "Screen Width and Height are set to default, since no params via cli!"
                << std::endl;
      break;
    case WindowSizeArguments::Outcome::BadWidth:
      fatalError(stdout, "first commend line arg. should be int\n");
    case WindowSizeArguments::Outcome::BadHeight:
      fatalError(stdout, "second commend line arg. should be int\n");
    case WindowSizeArguments::Outcome::Given:
      break;
  }
  windowWidth = arguments.width;
  windowHeight = arguments.height;
}

void openWindow() {
  if (!glfwInit()) fatalError(stderr, "Failed to initialize GLFW\n");
  hintGameWindow();
  window = isOpenableWindowSize(windowWidth, windowHeight)
               ? glfwCreateWindow(windowWidth, windowHeight, "Hofwelt", nullptr, nullptr)
               : nullptr;
  if (!window) {
    glfwTerminate();
    fatalError(stderr, kWindowRefusal, PauseSpelling::Upper);
  }
}

void loadGlEntryPoints() {
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) {
    glfwTerminate();
    fatalError(stderr, "Fail initializing Glew.\n", PauseSpelling::Upper);
  }
  // GLEW probes with a call a core context rejects; that stale error is not ours.
  glGetError();
}

// The mirror of openWindow and hidePointer; the window takes its OpenGL context with it.
// GLFW itself stays initialised until the process ends: terminating it makes the X and
// driver libraries drop memory they never free, which leak checkers then report.
void closeWindow(GLFWcursor* hiddenCursor) {
  releasePointer(hiddenCursor);
  glfwDestroyWindow(window);
  window = nullptr;
}

// What the start-up hands on to its rest, which a browser runs after the start-up's stack
// is gone.
struct StartUp {
  std::unique_ptr<FileReadAhead> readAhead;
  GLFWcursor* hiddenCursor = nullptr;
};
StartUp startUp;

void assembleAndPlay() {
  assembleScene();
  // The sound stage comes last, in a browser after the first frame; the read-ahead holds
  // its files until it has taken them.
  finishStartUp([] {
    assembleSoundStage();
    startUp.readAhead.reset();
  });
  runMainLoop();
  teardownScene();
  closeWindow(startUp.hiddenCursor);
}

}  // namespace

int runGame(int argc, char** argv) {
  // Printed as narrow UTF-8: a wide write would make glibc's stdout wide-oriented and
  // silently swallow every later narrow message.
  std::cout << "Working Directory: " << currentWorkingDirectory() << std::endl;
  readWindowSize(argc, argv);

  startUp.readAhead = readSceneFilesAhead();
  audio::startOpeningSoundDevice();
  openWindow();
  startUp.hiddenCursor = hidePointer(window);
  glfwMakeContextCurrent(window);
  loadGlEntryPoints();

  runOnceImagesAreIn(assembleAndPlay);
  return 0;
}

void hintGameWindow() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  hintPlatformWindow();
}

}  // namespace hofwelt
