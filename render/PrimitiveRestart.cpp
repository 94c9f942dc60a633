/*
 * Saves the context's restart state, sets the draw's own and puts the saved one back on
 * destruction, so nested objects must end in reverse order.
 */
#include "render/PrimitiveRestart.h"

namespace hofwelt {
namespace {

void setPrimitiveRestart(bool enabled, GLuint restartIndex) {
  if (!enabled) {
    glDisable(GL_PRIMITIVE_RESTART);
    return;
  }
  glEnable(GL_PRIMITIVE_RESTART);
  glPrimitiveRestartIndex(restartIndex);
}

}  // namespace

PrimitiveRestart::PrimitiveRestart(GLuint restartIndex)
    : callerEnabled(glIsEnabled(GL_PRIMITIVE_RESTART) == GL_TRUE) {
  GLint index = 0;
  // Read before the set below, which can overwrite it.
  glGetIntegerv(GL_PRIMITIVE_RESTART_INDEX, &index);
  callerIndex = static_cast<GLuint>(index);
  setPrimitiveRestart(restartIndex != 0, restartIndex);
}

PrimitiveRestart::~PrimitiveRestart() { setPrimitiveRestart(callerEnabled, callerIndex); }

}  // namespace hofwelt
