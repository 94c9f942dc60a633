#include "render/LensFlare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "render/BufferObject.h"
#include "render/GameFiles.h"
#include "render/Shader.h"
#include "render/TargetTexture.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "render/VertexAttribute.h"

namespace hofwelt {
namespace {

// Two triangles covering clip space; uv (0, 0) at the lower-left corner maps each
// target one-to-one onto the window.
constexpr std::array<float, 18> kQuadPositions = {-1, -1, 0, 1, -1, 0, -1, 1, 0,
                                                  -1, 1,  0, 1, -1, 0, 1,  1, 0};
constexpr std::array<float, 12> kQuadUvs = {0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1};
constexpr GLsizei kQuadVertexCount = 6;
constexpr int kFlareLightDivisor = 4;
constexpr GLint kFlareLightUnit = 3;

void bindSampler(GLuint program, const char* name, GLint unit, GLuint texture) {
  glUniform1i(glGetUniformLocation(program, name), unit);
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

GLuint createQuadVertexArray(GLuint program, GLuint positionBuffer, GLuint uvBuffer) {
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  pointNamedAttribute(program, "position", positionBuffer, {3});
  pointNamedAttribute(program, "uv", uvBuffer, {2});
  return vertexArray;
}

// Eight bits suffice: the light arrives already weighted, and whatever exceeds 1 here
// would be clamped to white by the composition anyway.
GLuint createFlareLightTexture(int width, int height) {
  return createTargetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
}

void setLensOptics(GLuint program, const LensOptics& optics) {
  glUseProgram(program);
  setUniform(program, "ghostScales", optics.ghostScales);
  setUniform(program, "haloRadius", optics.haloRadius);
  setUniform(program, "glareRadii", optics.glareRadii);
}

// The target's texels whose centres may lie in `region`, with a texel to spare.
void scissorTo(const UvRect& region, int width, int height) {
  const auto texel = [](float uv, int size) {
    const float bound = static_cast<float>(size + 1);
    return static_cast<int>(
        std::fmax(-1.0f, std::fmin(std::floor(uv * static_cast<float>(size)), bound)));
  };
  const int left = std::max(texel(region.min.x, width) - 1, 0);
  const int bottom = std::max(texel(region.min.y, height) - 1, 0);
  const int right = std::min(texel(region.max.x, width) + 2, width);
  const int top = std::min(texel(region.max.y, height) + 2, height);
  glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

void drawQuad(GLuint vertexArray) {
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
  glBindVertexArray(0);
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
  flareLightShader = new Shader(files::kFlareLightShader.vertex, files::kFlareLightShader.fragment);
  setLensOptics(flareLightShader->program, kLensOptics);
  flareLightVertexArray =
      createQuadVertexArray(flareLightShader->program, positionBuffer, uvBuffer);
  vertexArray = createQuadVertexArray(shader->program, positionBuffer, uvBuffer);
  createFlareLightTarget();
  glGenFramebuffers(1, &sceneReadFramebuffer);
  distortionTexture = new Texture(files::kChromaticDistortionImage.path, GL_TEXTURE2,
                                  files::kChromaticDistortionImage.mipmaps);
}

LensFlare::~LensFlare() {
  delete distortionTexture;
  delete flareLightShader;
  glDeleteBuffers(1, &positionBuffer);
  glDeleteBuffers(1, &uvBuffer);
  const GLuint vertexArrays[] = {vertexArray, flareLightVertexArray};
  glDeleteVertexArrays(2, vertexArrays);
  const GLuint framebuffers[] = {flareLightFramebuffer, sceneReadFramebuffer};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteTextures(1, &flareLightTexture);
}

void LensFlare::draw() {
  renderFlareLight();
  bindSampler(shader->program, "flareLightTexture", kFlareLightUnit, flareLightTexture);
  bindSampler(shader->program, "sceneTexture", 0, sceneColor);
  bindSampler(shader->program, "lightSourceTexture", 1, lightSourceColor);
  bindSampler(shader->program, "chromaticDistortionTexture", 2, distortionTexture->texture);
  composeWhereTheSunShines();
}

// Outside the sun and the light it scatters, both light images are black and the window
// shows the scene image as it is: a copy there costs one read a pixel instead of three.
void LensFlare::composeWhereTheSunShines() {
  const std::optional<UvRect> sun = sampledSun();
  if (!sun) {
    drawQuad(vertexArray);
    return;
  }
  copySceneToWindow();
  std::vector<UvRect> regions{*sun};
  if (scatters()) {
    // The composition filters the flare light up from its smaller target, so each of its
    // texels that a region lit reaches the window's pixels around it.
    const glm::vec2 flareTexel(1.0f / static_cast<float>(flareLightWidth),
                               1.0f / static_cast<float>(flareLightHeight));
    for (const UvRect& region : flareLightRegions(*sun, kLensOptics)) {
      regions.push_back({region.min - 3.0f * flareTexel, region.max + 3.0f * flareTexel});
    }
  }
  // The regions overlap, but each pixel composed twice is the same pixel.
  glEnable(GL_SCISSOR_TEST);
  for (const UvRect& region : regions) {
    scissorTo(region, windowWidth, windowHeight);
    drawQuad(vertexArray);
  }
  glDisable(GL_SCISSOR_TEST);
}

void LensFlare::copySceneToWindow() {
  GLint callerReadFramebuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &callerReadFramebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneReadFramebuffer);
  // Attached here rather than once: the scene image may be given storage after this
  // object is made.
  glFramebufferTexture(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, sceneColor, 0);
  glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(callerReadFramebuffer));
}

bool LensFlare::scatters() const { return std::max(brightness.halo, brightness.ghosts) > 0.0f; }

// Each sample of the sun image reads the texels around it, so the sun reaches a texel
// further than its own area.
std::optional<UvRect> LensFlare::sampledSun() const {
  if (!sunArea) return std::nullopt;
  const glm::vec2 lightTexel(1.0f / static_cast<float>(windowWidth),
                             1.0f / static_cast<float>(windowHeight));
  return UvRect{sunArea->min - lightTexel, sunArea->max + lightTexel};
}

void LensFlare::setBrightness(const FlareBrightness& next) {
  brightness = next;
  setUniform(shader->program, "brightnessHalo", brightness.halo);
  setUniform(shader->program, "brightnessGhosts", brightness.ghosts);
}

void LensFlare::createFlareLightTarget() {
  flareLightWidth = std::max(1, windowWidth / kFlareLightDivisor);
  flareLightHeight = std::max(1, windowHeight / kFlareLightDivisor);
  glGenFramebuffers(1, &flareLightFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, flareLightFramebuffer);
  flareLightTexture = createFlareLightTexture(flareLightWidth, flareLightHeight);
  glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, flareLightTexture, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the caller's target, viewport and program as they were.
void LensFlare::renderFlareLight() {
  // With the sun far from the centre the lens scatters nothing, and the composition
  // leaves the scattered light out.
  if (!scatters()) return;
  const float haloWeight = std::max(brightness.halo, 0.0f);
  const float ghostWeight = std::max(brightness.ghosts, 0.0f);

  GLint callerFramebuffer = 0;
  GLint callerProgram = 0;
  GLint callerViewport[4] = {};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &callerFramebuffer);
  glGetIntegerv(GL_CURRENT_PROGRAM, &callerProgram);
  glGetIntegerv(GL_VIEWPORT, callerViewport);

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, flareLightFramebuffer);
  glViewport(0, 0, flareLightWidth, flareLightHeight);
  glUseProgram(flareLightShader->program);
  setUniform(flareLightShader->program, "haloWeight", haloWeight);
  setUniform(flareLightShader->program, "ghostWeight", ghostWeight);
  bindSampler(flareLightShader->program, "lightSourceTexture", 1, lightSourceColor);
  bindSampler(flareLightShader->program, "chromaticDistortionTexture", 2,
              distortionTexture->texture);
  drawFlareLightWhereTheSunScatters();

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(callerFramebuffer));
  glViewport(callerViewport[0], callerViewport[1], callerViewport[2], callerViewport[3]);
  glUseProgram(static_cast<GLuint>(callerProgram));
}

// Everywhere else the flare light is black, which one clear of the target gives.
void LensFlare::drawFlareLightWhereTheSunScatters() {
  const std::optional<UvRect> sun = sampledSun();
  if (!sun) {
    drawQuad(flareLightVertexArray);
    return;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (const UvRect& region : flareLightRegions(*sun, kLensOptics)) {
    scissorTo(region, flareLightWidth, flareLightHeight);
    drawQuad(flareLightVertexArray);
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace hofwelt
