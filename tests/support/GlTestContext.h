// A hidden window with an OpenGL 3.3 context on the real driver, shared by the tests of
// one test program, and helpers to read results back from OpenGL.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct GLFWwindow;

namespace hofwelt::test {

// Creates the window once (800 x 800 unless the globals say otherwise) with the game's
// hints, hidden, makes its context current and initialises GLEW; sets the globals window,
// windowWidth, windowHeight.
GLFWwindow* ensureGlContext();

// One integer the driver holds, as glGetIntegerv reads it; only for a name that has one
// value (GL_VIEWPORT or GL_POLYGON_MODE, say, have more).
GLint integerState(GLenum name);

// One integer parameter of a 2D texture, as glGetTexParameteriv reads it; leaves the
// texture bound.
GLint textureParameter(GLuint texture, GLenum name);

// Reads a texture's level-0 pixels as RGBA bytes, bottom row first.
std::vector<std::uint8_t> readTextureRgba(GLuint texture, int& width, int& height);

// Base fixture for tests that need the GL context; fails a test that leaves a GL error.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace hofwelt::test
