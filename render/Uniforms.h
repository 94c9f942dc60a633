// Setting a program's uniforms by name, for the few values the renderer
// sets once a frame or less, where looking the location up each time costs nothing.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <array>
#include <cstddef>

#include "render/GlState.h"

namespace hofwelt {

// Set on `program`, which they make current through the state record: a uniform is only
// set on the program in use.
void setUniform(GLuint program, const char* name, GLint value);
void setUniform(GLuint program, const char* name, float value);
void setUniform(GLuint program, const char* name, const glm::vec2& value);
void setUniform(GLuint program, const char* name, const glm::vec3& value);
void setUniform(GLuint program, const char* name, const glm::mat4& value);

template <std::size_t N>
void setUniform(GLuint program, const char* name, const std::array<float, N>& values) {
  glState.useProgram(program);
  glUniform1fv(glGetUniformLocation(program, name), static_cast<GLsizei>(N), values.data());
}

}  // namespace hofwelt
