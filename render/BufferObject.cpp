/*
 * Makes a buffer's storage through a temporary binding, so whatever the target held before ends up
 * unbound.
 */
#include "render/BufferObject.h"

namespace hofwelt {

GLuint createBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, bytes, data, usage);
  glBindBuffer(target, 0);
  return buffer;
}

}  // namespace hofwelt
