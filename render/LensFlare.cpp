#include "render/LensFlare.h"

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "render/BufferObject.h"
#include "render/FlareLight.h"
#include "render/GlState.h"
#include "render/ScreenQuad.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace hofwelt {
namespace {

// Each sample of the sun image reads the texels around it, so the sun reaches a texel
// further than its own area.
std::optional<UvRect> sampledSun(const std::optional<UvRect>& sunArea) {
  if (!sunArea) return std::nullopt;
  const glm::vec2 lightTexel(1.0f / static_cast<float>(windowWidth),
                             1.0f / static_cast<float>(windowHeight));
  return UvRect{sunArea->min - lightTexel, sunArea->max + lightTexel};
}

}  // namespace

LensFlare::LensFlare(GLuint sceneColor, GLuint sceneDepth, GLuint lightSourceColor,
                     GLuint lightSourceDepth)
    : shader(lensFlareShader),
      sceneColor(sceneColor),
      sceneDepth(sceneDepth),
      lightSourceColor(lightSourceColor),
      lightSourceDepth(lightSourceDepth) {
  positionBuffer = createStaticBuffer(GL_ARRAY_BUFFER, kQuadPositions);
  uvBuffer = createStaticBuffer(GL_ARRAY_BUFFER, kQuadUvs);
  flareLight = new FlareLight(positionBuffer, uvBuffer);
  vertexArray = createQuadVertexArray(shader->program, positionBuffer, uvBuffer);
  glGenFramebuffers(1, &sceneReadFramebuffer);
  distortionTexture =
      new Texture(files::kChromaticDistortionImage.path, textureUnit(kDistortionImageUnit),
                  files::kChromaticDistortionImage.mipmaps);
}

LensFlare::~LensFlare() {
  delete distortionTexture;
  delete flareLight;
  glDeleteBuffers(1, &positionBuffer);
  glDeleteBuffers(1, &uvBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  glState.deleteFramebuffer(sceneReadFramebuffer);
}

void LensFlare::draw(const std::optional<UvRect>& sunArea) {
  const std::optional<UvRect> sunRect = sampledSun(sunArea);
  // With the sun far from the centre the lens scatters nothing, and the composition
  // leaves the scattered light out.
  if (scatters()) {
    flareLight->render(sunRect, brightness, lightSourceColor, distortionTexture->texture);
  }
  glState.beginPass({0, {windowWidth, windowHeight}, 0});
  bindTextureToSampler(shader->program, "flareLightTexture", kFlareLightImageUnit,
                       flareLight->texture);
  bindTextureToSampler(shader->program, "sceneTexture", kSceneImageUnit, sceneColor);
  bindTextureToSampler(shader->program, "lightSourceTexture", kLightSourceImageUnit,
                       lightSourceColor);
  bindTextureToSampler(shader->program, "chromaticDistortionTexture", kDistortionImageUnit,
                       distortionTexture->texture);
  composeWhereTheSunShines(sunRect);
}

// Outside the sun and the light it scatters, both light images are black and the window
// shows the scene image as it is: a copy there costs one read a pixel instead of three.
void LensFlare::composeWhereTheSunShines(const std::optional<UvRect>& sunRect) {
  if (!sunRect) {
    drawQuad(vertexArray);
    return;
  }
  copySceneToWindow();
  std::vector<UvRect> regions{*sunRect};
  if (scatters()) {
    // The composition filters the flare light up from its smaller target, so each of its
    // texels that a region lit reaches the window's pixels around it.
    const glm::vec2 flareTexel(1.0f / static_cast<float>(flareLight->width),
                               1.0f / static_cast<float>(flareLight->height));
    for (const UvRect& region : flareLightRegions(*sunRect, kLensOptics)) {
      regions.push_back({region.min - 3.0f * flareTexel, region.max + 3.0f * flareTexel});
    }
  }
  // The regions overlap, but each pixel composed twice is the same pixel.
  for (const UvRect& region : regions) {
    glState.setScissor(scissorBox(region, windowWidth, windowHeight));
    drawQuad(vertexArray);
  }
}

void LensFlare::copySceneToWindow() {
  glState.bindReadFramebuffer(sceneReadFramebuffer);
  // Attached here rather than once: the scene image may be given storage after this
  // object is made.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool LensFlare::scatters() const { return std::max(brightness.halo, brightness.ghosts) > 0.0f; }

void LensFlare::setBrightness(const FlareBrightness& next) {
  brightness = next;
  setUniform(shader->program, "brightnessHalo", brightness.halo);
  setUniform(shader->program, "brightnessGhosts", brightness.ghosts);
}

}  // namespace hofwelt
