// An off-screen target of the window's size: one RGBA8 colour and one depth texture.
#pragma once

#include <GL/glew.h>

#include <vector>

namespace hofwelt {

// What the game prints, on its standard output, when the driver cannot make the target
// (for one, a window larger than its largest texture).
inline constexpr const char* kFrameBufferIncomplete = "Error! FrameBuffer is not complete\n";

class FrameBuffer {
 public:
  FrameBuffer();  // sized like the window; an incomplete target is fatal
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // Binds this target with another's depth in place of its own, which stays attached
  // until another call: a draw tested against what another pass drew, without copying
  // that depth.
  void bindWithDepthOf(GLuint borrowedDepthTexture);

  GLuint framebuffer = 0;
  GLuint colorTexture = 0;
  GLuint depthTexture = 0;
  std::vector<GLenum> drawBuffers;
};

}  // namespace hofwelt
