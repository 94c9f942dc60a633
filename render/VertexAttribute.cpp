/*
 * Stores in the bound vertex array which buffer feeds an attribute and how.
 */
#include "render/VertexAttribute.h"

namespace hofwelt {

void pointAttribute(GLuint location, GLuint buffer, const AttributeLayout& layout) {
  // glVertexAttribPointer captures the buffer bound at this moment, so the binding comes first.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, layout.components, layout.type, layout.normalised, layout.stride,
                        reinterpret_cast<const void*>(layout.offset));
  glVertexAttribDivisor(location, layout.divisor);
}

GLint pointNamedAttribute(GLuint program, const char* name, GLuint buffer,
                          const AttributeLayout& layout) {
  const GLint location = glGetAttribLocation(program, name);
  // Cast to unsigned, -1 would become a huge index that GL rejects.
  if (location >= 0) pointAttribute(static_cast<GLuint>(location), buffer, layout);
  return location;
}

}  // namespace hofwelt
