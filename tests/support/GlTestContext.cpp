/*
 * Creates one hidden OpenGL context for the whole test program and reads textures and state back
 * from it. The fixture asks for the context before each test, empties the error queue and resets
 * the renderer's record, so an error found after the test arose during it. The read helpers bind
 * the texture they are given and leave it bound.
 */
#include "tests/support/GlTestContext.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "app/Game.h"
#include "app/Globals.h"
#include "render/GlState.h"

namespace hofwelt::test {

GLFWwindow* ensureGlContext() {
  static GLFWwindow* context = [] {
    if (!glfwInit()) {
      ADD_FAILURE() << "glfwInit failed: is DISPLAY set to a running X server?";
      std::exit(1);
    }
    // The game's own window, hidden: a test that draws into the window sees what the
    // game's passes would.
    hintGameWindow();
    // Set after the game's hints so that they cannot override it.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* created =
        glfwCreateWindow(windowWidth, windowHeight, "Hofwelt test", nullptr, nullptr);
    if (!created) {
      ADD_FAILURE() << "no OpenGL 3.3 context";
      std::exit(1);
    }
    glfwMakeContextCurrent(created);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
      ADD_FAILURE() << "glewInit failed";
      std::exit(1);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    return created;
  }();
  // Set on each call, so a test that changed the global gets the shared window back.
  window = context;
  return context;
}

GLint integerState(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

GLint textureParameter(GLuint texture, GLenum name) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

std::vector<std::uint8_t> readTextureRgba(GLuint texture, int& width, int& height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  // With an alignment of 8 left by earlier code, a 3-pixel row of 12 bytes would take 16 and
  // overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!pixels.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void GlTest::SetUp() {
  ensureGlContext();
  while (glGetError() != GL_NO_ERROR) {
  }
  // An earlier test may have set state behind the renderer's record.
  glState.forget();
}

void GlTest::TearDown() { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

}  // namespace hofwelt::test
