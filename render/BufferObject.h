// Creating the buffer objects that hold vertex, index and instance data.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

// A new buffer of `bytes`, filled from `data` unless it is null. Leaves `target` unbound,
// so an index buffer is made before the vertex array that records it is bound.
GLuint createBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage);

// A buffer filled once from a contiguous container (std::vector, std::array) and only read
// after that.
template <typename Container>
GLuint createStaticBuffer(GLenum target, const Container& data) {
  return createBuffer(target, static_cast<GLsizeiptr>(data.size() * sizeof(*data.data())),
                      data.data(), GL_STATIC_DRAW);
}

}  // namespace hofwelt
