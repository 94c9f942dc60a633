/*
 * Looks a uniform up by name and writes one value of the overload's type. A name the program lacks
 * gives location -1, which OpenGL silently ignores, so a misspelt name raises no error.
 */
#include "render/Uniforms.h"

#include <glm/gtc/type_ptr.hpp>

namespace hofwelt {

void setUniform(GLuint program, const char* name, GLint value) {
  glState.useProgram(program);
  glUniform1i(glGetUniformLocation(program, name), value);
}

void setUniform(GLuint program, const char* name, float value) {
  glState.useProgram(program);
  glUniform1f(glGetUniformLocation(program, name), value);
}

void setUniform(GLuint program, const char* name, const glm::vec2& value) {
  glState.useProgram(program);
  glUniform2fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, const glm::vec3& value) {
  glState.useProgram(program);
  glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniform(GLuint program, const char* name, const glm::mat4& value) {
  glState.useProgram(program);
  // GL_FALSE because glm already stores matrices column by column, as OpenGL reads them.
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace hofwelt
