// The OpenGL state the renderer's passes change, as the renderer last set it: each pass
// states what it needs through this record at its start, which issues a call only when
// the value differs, so nothing is read back from the driver and no pass undoes a change.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <optional>

namespace hofwelt {

// A rectangle of a target's pixels: lower-left corner, then width and height.
struct PixelBox {
  glm::ivec2 corner{0};
  glm::ivec2 size{0};

  bool operator==(const PixelBox& other) const {
    return corner == other.corner && size == other.size;
  }
};

class GlState {
 public:
  // Whatever ran between two frames (a test, the benchmark's floor frame, assembly) may
  // have changed the context behind the record's back; a frame starts knowing nothing.
  void forget();

  void useProgram(GLuint program);
  // Called before the program is deleted: one in use would live on until another is used,
  // and a new program could get its name while the record still held it current.
  void stopUsing(GLuint program);
  // Binds `framebuffer` for drawing and reading; 0 is the window.
  void bindFramebuffer(GLuint framebuffer);
  // Binds `framebuffer` for reading only, as the source of a copy.
  void bindReadFramebuffer(GLuint framebuffer);
  // Deletes the framebuffer; where it was bound, the window is bound in its place, and a
  // new framebuffer that gets its name must still be bound.
  void deleteFramebuffer(GLuint framebuffer);
  // From the lower-left corner.
  void setViewport(const glm::ivec2& size);
  // Drawing and clearing limited to `box`, or to nothing less than the target.
  void setScissor(const std::optional<PixelBox>& box);
  // On at `restartIndex`, or off for 0: an index list in which every value is a vertex.
  void setPrimitiveRestart(GLuint restartIndex);
  // Blending of source alpha over what is there.
  void setBlending(bool enabled);
  void setDepthTest(bool enabled);
  void setDepthWrites(bool enabled);
  // Culling of the faces turned away from the viewer.
  void setBackFaceCulling(bool enabled);
  // Triangles drawn as their edges only, or filled.
  void setWireframe(bool enabled);

 private:
  std::optional<GLuint> program;
  std::optional<GLuint> drawFramebuffer;
  std::optional<GLuint> readFramebuffer;
  std::optional<glm::ivec2> viewport;
  std::optional<bool> scissorTest;
  std::optional<PixelBox> scissorBox;
  std::optional<GLuint> restartIndex;
  std::optional<bool> blending;
  bool blendFunctionSet = false;
  std::optional<bool> depthTest;
  std::optional<bool> depthWrites;
  std::optional<bool> backFaceCulling;
  bool cullFaceSet = false;
  std::optional<bool> wireframe;
};

// The one record, of the one context the game draws with.
extern GlState glState;

}  // namespace hofwelt
