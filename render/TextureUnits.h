// The texture units a mesh's alpha mask and the shadow map are read from, named once for
// the code that binds those images and for the samplers that read them, which every
// program has tied to these units right after it links.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

inline constexpr GLint kAlphaMaskUnit = 1;
inline constexpr GLint kShadowMapUnit = 2;

struct SamplerUnit {
  const char* sampler;  // the uniform's name in the GLSL sources
  GLint unit;
};

// OpenGL 3.3 offers no way for the GLSL text to fix a sampler's unit, so the program
// is told after linking. A program without one of these samplers ignores its entry.
inline constexpr SamplerUnit kSamplerUnits[] = {
    {"alphaMask", kAlphaMaskUnit},
    {"shadowMap", kShadowMapUnit},
};

// The glActiveTexture name of `unit`.
inline GLenum textureUnit(GLint unit) { return GL_TEXTURE0 + static_cast<GLenum>(unit); }

}  // namespace hofwelt
