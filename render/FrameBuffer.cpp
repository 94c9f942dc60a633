#include "render/FrameBuffer.h"

#include <cstdio>

#include "app/Fatal.h"
#include "app/Globals.h"

namespace hofwelt {
namespace {

// Edge clamping keeps the border texels of the full-screen image from bleeding in from
// the opposite side; a core context rejects the older GL_CLAMP.
GLuint createTargetTexture(GLint internalFormat, GLenum format, GLenum type) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, windowWidth, windowHeight, 0, format, type,
               nullptr);
  return texture;
}

}  // namespace

FrameBuffer::FrameBuffer() {
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  colorTexture = createTargetTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  depthTexture = createTargetTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT);
  glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colorTexture, 0);
  glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
  drawBuffers.push_back(GL_COLOR_ATTACHMENT0);
  glDrawBuffers(static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fatalError(stdout, "Error! FrameBuffer is not complete\n");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameBuffer::~FrameBuffer() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &colorTexture);
  glDeleteTextures(1, &depthTexture);
}

}  // namespace hofwelt
