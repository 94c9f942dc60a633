#include "render/FrameRenderer.h"

#include <GL/glew.h>

#include "app/Globals.h"
#include "render/FlareRegions.h"
#include "render/FrameBuffer.h"
#include "render/FrameMath.h"
#include "render/LensFlare.h"
#include "render/Mesh.h"
#include "render/Particles.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"
#include "render/ShadowMatrices.h"
#include "render/Skybox.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/Light.h"
#include "world/PhysicsWorld.h"
#include "world/Terrain.h"
#include "world/TerrainGeometry.h"

namespace hofwelt {
namespace {

RenderPassListener renderPassListener = nullptr;

void issued(const char* pass) {
  if (renderPassListener) renderPassListener(pass);
}

GLuint terrainRestartIndex() { return gridRestartIndex(terrain->rows, terrain->columns); }

bool mayBeVisible(const std::array<glm::vec4, 8>& corners) {
  return !renderSettings.frustumCulling || isInFrustum(corners);
}

// The debug sampling modes act on the scene's own images, so that the player sees the
// terrain, the cow and the water change their filtering.
void applySamplingSettings() {
  const std::optional<TextureFilters> filters =
      textureFiltersFor(renderSettings.bilinearSampling, renderSettings.mipmapMode);
  if (!filters) return;
  glActiveTexture(GL_TEXTURE0);
  for (const Texture* image : {terrain->mesh->materialTexture, cow->bodyMesh->materialTexture,
                               cow->tailMesh->materialTexture, farmer->particles->waterTexture}) {
    glBindTexture(GL_TEXTURE_2D, image->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters->minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters->magFilter);
  }
}

void renderShadowPass() {
  const glm::vec3 lightPosition = sun->position();
  shadowMap->render(*cow->bodyMesh, *terrain->mesh, lightPosition, terrainRestartIndex());
  glUseProgram(maskShader->program);
  setUniform(maskShader->program, "DepthBiasMVP", shadowMap->depthBiasMVP);
  setUniform(maskShader->program, "worldToShadowModel",
             worldToShadowModel(shadowMap->depthBiasMVP, lightPosition));
  glActiveTexture(textureUnit(kShadowMapUnit));
  glBindTexture(GL_TEXTURE_2D, shadowMap->depthTexture);
}

void setLightUniforms() {
  const GLuint program = maskShader->program;
  setUniform(program, "cameraPosition", farmer->position);
  setUniform(program, "light.position", sun->position());
  setUniform(program, "light.intensities", sun->intensities);
  setUniform(program, "light.ambientCoefficient", sun->ambientCoefficient);
  setUniform(program, "light.attenuation", sun->attenuation);
}

void drawTerrain() {
  setUniform(maskShader->program, "model", terrain->mesh->model);
  terrain->mesh->drawMode(GL_TRIANGLE_STRIP, terrainRestartIndex());
}

// Particles spawned now are first moved and drawn in the next frame.
void drawWater() {
  scene::Particles& particles = *farmer->particles;
  particles.simulateAndDraw(renderSettings.transparency);
  if (farmer->spraying == 1) particles.spawn();
  farmer->spraying = 0;
}

// The start-up size, never the current one: a window minimised to 0 x 0 keeps drawing.
void bindTarget(GLuint framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, windowWidth, windowHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void renderScenePass() {
  bindTarget(sceneFrameBuffer->framebuffer);
  setLightUniforms();
  issued("scene clear");
  if (mayBeVisible(cow->cullingCorners)) cow->draw();
  issued("cow");
  if (mayBeVisible(terrain->cullingCorners)) drawTerrain();
  issued("terrain");
  // The sky fills what nothing opaque covers before the translucent droplets blend over
  // it; drawn after them, it would leave the clear colour behind each droplet's depth.
  skybox->draw();
  issued("sky");
  drawWater();
  issued("water");
}

void attachDepth(GLuint depthTexture) {
  glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
}

// The sun is tested against the scene's own depth, so that the cow or a hill in front
// of it hides it and its flare. Borrowing the scene's depth texture for this one draw
// costs nothing, where copying it would cost a full-screen pass.
void renderLightSourcePass() {
  glBindFramebuffer(GL_FRAMEBUFFER, lightSourceFrameBuffer->framebuffer);
  attachDepth(sceneFrameBuffer->depthTexture);
  glViewport(0, 0, windowWidth, windowHeight);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(simpleShader->program);
  setUniform(simpleShader->program, "model", sun->mesh->model);
  sun->draw();
  attachDepth(lightSourceFrameBuffer->depthTexture);
  lensFlare->sunArea = sphereScreenRect(cameraMatrices->projection * cameraMatrices->view,
                                        sun->position(), sun->boundingRadius);
}

void composeLensFlare() {
  bindTarget(0);
  glUseProgram(lensFlareShader->program);
  lensFlare->draw();
}

// Used by the next frame's composition.
void updateFlareBrightness() {
  lensFlare->setBrightness(flareBrightness(scene::currentProjectionMatrix(),
                                           scene::currentViewMatrix(), sun->position()));
}

}  // namespace

void applyCamera(const glm::mat4& projection, const glm::mat4& view) {
  const glm::mat4 viewProjection = projection * view;
  for (const Shader* program : {maskShader, debugShader, simpleShader, skybox->shader}) {
    glUseProgram(program->program);
    setUniform(program->program, "view_proj", viewProjection);
  }
  cameraMatrices->projection = projection;
  cameraMatrices->view = view;
}

void updateFrame(float deltaTime) {
  farmer->update(deltaTime);
  applyCamera(scene::currentProjectionMatrix(), scene::currentViewMatrix());
  physicsWorld->advanceSimulation(deltaTime);
  cow->update(deltaTime);
  glUseProgram(lensFlareShader->program);
}

void renderFrame() {
  issued("begin");
  applySamplingSettings();
  renderShadowPass();
  issued("shadow");
  // The shadow pass and the composition are always filled.
  if (renderSettings.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  renderScenePass();
  renderLightSourcePass();
  issued("sun");
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  composeLensFlare();
  updateFlareBrightness();
  issued("lens flare");
}

void setRenderPassListener(RenderPassListener listener) { renderPassListener = listener; }

bool isInFrustum(const std::array<glm::vec4, 8>& corners) {
  return cornersInFrustum(cameraMatrices->projection * cameraMatrices->view, corners);
}

}  // namespace hofwelt
