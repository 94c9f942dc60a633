// The texture units every image is read from, named once for the code that binds the
// images and for the samplers that read them. The mask and the shadow map are tied to
// theirs by every program right after it links; the lens flare's programs are told theirs
// as they draw.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

// A mesh's colour image, a face of the sky and the water droplet.
inline constexpr GLint kColorImageUnit = 0;
inline constexpr GLint kAlphaMaskUnit = 1;
inline constexpr GLint kShadowMapUnit = 2;

// The lens flare's images, on the same units in both of its programs.
inline constexpr GLint kSceneImageUnit = 0;
inline constexpr GLint kLightSourceImageUnit = 1;
inline constexpr GLint kDistortionImageUnit = 2;
inline constexpr GLint kFlareLightImageUnit = 3;

// The words' glyph atlas, in the text pass's program.
inline constexpr GLint kGlyphAtlasUnit = 0;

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
