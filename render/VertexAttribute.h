// Pointing a vertex array's attributes at the buffers that feed them.
#pragma once

#include <GL/glew.h>

#include <cstddef>

namespace hofwelt {

// How one attribute reads its buffer; by default tightly packed floats, one per vertex.
struct AttributeLayout {
  GLint components = 3;
  GLenum type = GL_FLOAT;
  GLboolean normalised = GL_FALSE;
  GLsizei stride = 0;      // bytes from one vertex to the next; 0 when tightly packed
  std::size_t offset = 0;  // bytes before the first value
  GLuint divisor = 0;      // 1: one value per instance
};

// Points the attribute at `location` of the bound vertex array at `buffer` and enables it.
void pointAttribute(GLuint location, GLuint buffer, const AttributeLayout& layout);

// The same for the attribute `name` of `program`. An attribute the program lacks is
// skipped. Returns its location, or -1 when the program has none of that name.
GLint pointNamedAttribute(GLuint program, const char* name, GLuint buffer,
                          const AttributeLayout& layout);

}  // namespace hofwelt
