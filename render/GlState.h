// The OpenGL state the renderer's passes change, as the renderer last set it: each pass
// sets what it needs through this record, which issues a call only when the value
// differs, so nothing is read back from the driver and no pass restores another's state.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <optional>

namespace hofwelt {

class GlState {
 public:
  // Whatever ran between two frames (a test, the benchmark's floor frame, assembly) may
  // have changed the context behind the record's back; a frame starts knowing nothing.
  void forget();

  void useProgram(GLuint program);
  // Binds `framebuffer` for drawing and reading; 0 is the window.
  void bindFramebuffer(GLuint framebuffer);
  // From the lower-left corner.
  void setViewport(const glm::ivec2& size);
  // On at `restartIndex`, or off for 0: an index list in which every value is a vertex.
  void setPrimitiveRestart(GLuint restartIndex);
  // Blending of source alpha over what is there.
  void setBlending(bool enabled);
  void setDepthWrites(bool enabled);

 private:
  std::optional<GLuint> program;
  std::optional<GLuint> framebuffer;
  std::optional<glm::ivec2> viewport;
  std::optional<GLuint> restartIndex;
  std::optional<bool> blending;
  std::optional<bool> depthWrites;
};

// The one record, of the one context the game draws with.
extern GlState glState;

}  // namespace hofwelt
