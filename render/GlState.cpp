/*
 * Each setter compares the wanted value with the recorded one and calls GL only on a difference.
 * An empty record equals no value, so the first request after forget() always reaches the driver.
 * This holds only while the same state is not changed by direct GL calls in between.
 */
#include "render/GlState.h"

#include "render/GlPortability.h"

namespace hofwelt {
namespace {

// Stores `value`; true when the record held another value or none, and the call is due.
template <typename T>
bool changes(std::optional<T>& recorded, const T& value) {
  if (recorded == value) return false;
  recorded = value;
  return true;
}

void setCapability(GLenum capability, bool enabled) {
  if (enabled) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

}  // namespace

GlState glState;

void GlState::forget() { *this = GlState(); }

void GlState::beginPass(const PassState& pass) {
  bindFramebuffer(pass.framebuffer);
  setViewport(pass.viewport);
  // Clears obey the scissor and the depth mask, so a box left by an earlier draw would limit the
  // new pass's clear.
  setScissor(std::nullopt);
  setDepthTest((pass.flags & kDepthTest) != 0);
  setDepthWrites((pass.flags & kDepthWrites) != 0);
  setBackFaceCulling((pass.flags & kBackFaceCulling) != 0);
  setBlending((pass.flags & kBlending) != 0);
  setWireframe((pass.flags & kWireframe) != 0);
}

void GlState::useProgram(GLuint name) {
  if (changes(program, name)) glUseProgram(name);
}

void GlState::stopUsing(GLuint name) {
  if (program == name) useProgram(0);
}

void GlState::bindFramebuffer(GLuint name) {
  // Both records are updated before the test; joined in one condition, the second could be skipped
  // and go stale.
  const bool draw = changes(drawFramebuffer, name);
  const bool read = changes(readFramebuffer, name);
  if (draw && read) {
    glBindFramebuffer(GL_FRAMEBUFFER, name);
  } else if (draw) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
  } else if (read) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
  }
}

void GlState::bindReadFramebuffer(GLuint name) {
  if (changes(readFramebuffer, name)) glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
}

void GlState::deleteFramebuffer(GLuint name) {
  glDeleteFramebuffers(1, &name);
  // GL itself falls back to framebuffer 0 when a bound one is deleted, so the record follows
  // without a call. An unknown binding stays unknown.
  if (drawFramebuffer == name) drawFramebuffer = 0;
  if (readFramebuffer == name) readFramebuffer = 0;
}

void GlState::setViewport(const glm::ivec2& size) {
  if (changes(viewport, size)) glViewport(0, 0, size.x, size.y);
}

void GlState::setScissor(const std::optional<PixelBox>& box) {
  if (changes(scissorTest, box.has_value())) setCapability(GL_SCISSOR_TEST, box.has_value());
  // The box stays recorded while the test is off, as GL keeps it too: setting the same box again
  // later only enables the test.
  if (box && changes(scissorBox, *box)) {
    glScissor(box->corner.x, box->corner.y, box->size.x, box->size.y);
  }
}

void GlState::setPrimitiveRestart(GLuint index) {
  // Read before changes() overwrites the record. Going from index 5 to 7 finds restart on and sets
  // just the index.
  const bool wasOn = restartIndex.value_or(0) != 0;  // unknown counts as off
  if (changes(restartIndex, index)) setPrimitiveRestartIndex(index, wasOn);
}

void GlState::setBlending(bool enabled) {
  // The blend function is needed only once blending is on, and is set once until forget() clears
  // the flag.
  if (enabled && !blendFunctionSet) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    blendFunctionSet = true;
  }
  if (changes(blending, enabled)) setCapability(GL_BLEND, enabled);
}

void GlState::setDepthTest(bool enabled) {
  if (changes(depthTest, enabled)) setCapability(GL_DEPTH_TEST, enabled);
}

void GlState::setDepthWrites(bool enabled) {
  if (changes(depthWrites, enabled)) glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void GlState::setBackFaceCulling(bool enabled) {
  // The culled face follows the same scheme as the blend function.
  if (enabled && !cullFaceSet) {
    glCullFace(GL_BACK);
    cullFaceSet = true;
  }
  if (changes(backFaceCulling, enabled)) setCapability(GL_CULL_FACE, enabled);
}

void GlState::setWireframe(bool enabled) {
  if (changes(wireframe, enabled)) setPolygonMode(enabled);
}

}  // namespace hofwelt
