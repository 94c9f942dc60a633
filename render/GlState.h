// The OpenGL state the renderer's passes change, as the renderer last set it: each pass
// states its whole state in one value at its start, and its draws change the program,
// the restart index, the scissor, blending and depth writes through the same record. The
// record issues a call only when a value differs, so nothing is read back from the driver
// and no pass undoes a change.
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

// What a pass tests, writes and draws with, besides its target: a sum of these.
enum PassFlags : unsigned {
  kDepthTest = 1u << 0,
  kDepthWrites = 1u << 1,
  kBackFaceCulling = 1u << 2,  // faces turned away from the viewer are not drawn
  kBlending = 1u << 3,         // source alpha over what is there
  kWireframe = 1u << 4,        // triangles drawn as their edges only
};

// The whole state a pass begins with: its target, drawn over from the lower-left corner
// without a scissor, and the flags it draws with; a flag left out is off.
struct PassState {
  GLuint framebuffer = 0;  // drawn into and read from; 0 is the window
  glm::ivec2 viewport{0};
  unsigned flags = 0;
};

class GlState {
 public:
  // Whatever ran between two frames (a test, the benchmark's floor frame, assembly) may
  // have changed the context behind the record's back; a frame starts knowing nothing.
  void forget();

  // States everything a pass begins with, calling GL only for what differs.
  void beginPass(const PassState& pass);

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
