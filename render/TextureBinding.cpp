/*
 * Selects a texture unit and binds a 2D texture there; the sampler variant first stores the plain
 * unit index in the program's uniform.
 */
#include "render/TextureBinding.h"

#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace hofwelt {

void bindTextureToSampler(GLuint program, const char* sampler, GLint unit, GLuint texture) {
  setUniform(program, sampler, unit);
  bindTextureToUnit(unit, texture);
}

void bindTextureToUnit(GLint unit, GLuint texture) {
  glActiveTexture(textureUnit(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace hofwelt
