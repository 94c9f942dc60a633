// Textures that one pass draws into and a later pass samples.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

// One level, linear filtering, clamped to the edge so that border texels of a
// full-screen image never bleed in from the opposite side (a core context rejects the
// older GL_CLAMP). Leaves the new texture bound on the active unit.
GLuint createTargetTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type);

}  // namespace hofwelt
