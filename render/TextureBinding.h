// Binding an image to a texture unit: the one way every pass puts its textures where
// its program reads them.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

// Binds `texture` on `unit` and points the sampler uniform `sampler` of `program`, which it
// makes current, at that unit; the location is looked up by name as it is set. Leaves
// `unit` active.
void bindTextureToSampler(GLuint program, const char* sampler, GLint unit, GLuint texture);

// Binds `texture` (0 unbinds) on `unit`, for the samplers each program ties to its unit
// after linking (kSamplerUnits). Leaves `unit` active.
void bindTextureToUnit(GLint unit, GLuint texture);

}  // namespace hofwelt
