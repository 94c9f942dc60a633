/*
 * Renders the sun's scattered light into a small texture of its own. The constructor hands
 * kLensOptics to the shader once, and render works out its regions from the same constant, so the
 * rectangles drawn fit what the shader samples. With a known sun rectangle, render clears the
 * target and draws the quad once per region, cut by the scissor; without one, a single quad fills
 * the target.
 */
#include "render/FlareLight.h"

#include <algorithm>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "render/GlState.h"
#include "render/ScreenQuad.h"
#include "render/Shader.h"
#include "render/TargetTexture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace hofwelt {
namespace {

constexpr int kDivisor = 4;

void setLensOptics(GLuint program, const LensOptics& optics) {
  setUniform(program, "ghostScales", optics.ghostScales);
  setUniform(program, "haloRadius", optics.haloRadius);
  setUniform(program, "glareRadii", optics.glareRadii);
}

}  // namespace

// A window side of 3 pixels would give 3 / 4 = 0, so each side is held at 1 or more.
FlareLight::FlareLight(GLuint positionBuffer, GLuint uvBuffer)
    : width(std::max(1, windowWidth / kDivisor)), height(std::max(1, windowHeight / kDivisor)) {
  shader = new Shader(files::kFlareLightShader.vertex, files::kFlareLightShader.fragment);
  setLensOptics(shader->program, kLensOptics);
  vertexArray = createQuadVertexArray(shader->program, positionBuffer, uvBuffer);
  glGenFramebuffers(1, &framebuffer);
  glState.bindFramebuffer(framebuffer);
  // Eight bits suffice: the light arrives already weighted, and whatever exceeds 1 here
  // would be clamped to white by the composition anyway.
  texture = createTargetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

FlareLight::~FlareLight() {
  delete shader;
  glDeleteVertexArrays(1, &vertexArray);
  glState.deleteFramebuffer(framebuffer);
  glDeleteTextures(1, &texture);
}

void FlareLight::render(const std::optional<UvRect>& sunRect, const FlareBrightness& brightness,
                        GLuint lightSourceColor, GLuint distortionTexture) {
  glState.beginPass({framebuffer, {width, height}, 0});
  // A sun 0.9 from the centre brings a halo brightness of 0.7 - 0.9 = -0.2, which is raised to 0
  // here.
  setUniform(shader->program, "haloWeight", std::max(brightness.halo, 0.0f));
  setUniform(shader->program, "ghostWeight", std::max(brightness.ghosts, 0.0f));
  bindTextureToSampler(shader->program, "lightSourceTexture", kLightSourceImageUnit,
                       lightSourceColor);
  bindTextureToSampler(shader->program, "chromaticDistortionTexture", kDistortionImageUnit,
                       distortionTexture);
  if (!sunRect) {
    drawQuad(vertexArray);
    return;
  }
  // Everywhere else the flare light is black, which one clear of the target gives.
  glClear(GL_COLOR_BUFFER_BIT);
  // The clear has to precede the first setScissor, because glClear obeys the scissor. An
  // off-screen sun gives no regions, which leaves the target black.
  for (const UvRect& region : flareLightRegions(*sunRect, kLensOptics)) {
    glState.setScissor(scissorBox(region, width, height));
    drawQuad(vertexArray);
  }
}

}  // namespace hofwelt
