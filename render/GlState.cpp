#include "render/GlState.h"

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

void GlState::useProgram(GLuint name) {
  if (changes(program, name)) glUseProgram(name);
}

void GlState::bindFramebuffer(GLuint name) {
  if (changes(framebuffer, name)) glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void GlState::setViewport(const glm::ivec2& size) {
  if (changes(viewport, size)) glViewport(0, 0, size.x, size.y);
}

void GlState::setPrimitiveRestart(GLuint index) {
  const bool wasOn = restartIndex.value_or(0) != 0;  // unknown counts as off
  if (!changes(restartIndex, index)) return;
  if (index == 0) {
    glDisable(GL_PRIMITIVE_RESTART);
    return;
  }
  if (!wasOn) glEnable(GL_PRIMITIVE_RESTART);
  glPrimitiveRestartIndex(index);
}

void GlState::setBlending(bool enabled) {
  if (changes(blending, enabled)) setCapability(GL_BLEND, enabled);
}

void GlState::setDepthWrites(bool enabled) {
  if (changes(depthWrites, enabled)) glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

}  // namespace hofwelt
