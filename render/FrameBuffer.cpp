/*
 * Builds an off-screen colour and depth target once, at the window size found on construction, and
 * checks it before use. A pass can later swap in a depth texture from elsewhere.
 */
#include "render/FrameBuffer.h"

#include <cstdio>

#include "app/Globals.h"
#include "base/Fatal.h"
#include "render/GlState.h"
#include "render/TargetTexture.h"

namespace hofwelt {

FrameBuffer::FrameBuffer() {
  glGenFramebuffers(1, &framebuffer);
  glState.bindFramebuffer(framebuffer);
  colorTexture =
      createTargetTexture(GL_RGBA8, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE);
  depthTexture = createTargetTexture(GL_DEPTH_COMPONENT24, windowWidth, windowHeight,
                                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
  drawBuffers.push_back(GL_COLOR_ATTACHMENT0);
  glDrawBuffers(static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
  // Completeness depends on the attachments, so the check waits until both textures are in place.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fatalError(stdout, kFrameBufferIncomplete);
  }
}

FrameBuffer::~FrameBuffer() {
  glState.deleteFramebuffer(framebuffer);
  glDeleteTextures(1, &colorTexture);
  glDeleteTextures(1, &depthTexture);
}

// The borrowed texture stays its owner's: depthTexture still names this target's own one, and the
// destructor deletes only that. The bind comes first because the attachment call acts on the bound
// framebuffer.
void FrameBuffer::bindWithDepthOf(GLuint borrowedDepthTexture) {
  glState.bindFramebuffer(framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, borrowedDepthTexture,
                         0);
}

}  // namespace hofwelt
