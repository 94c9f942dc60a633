#include "render/FrameRenderer.h"

#include <GL/glew.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "app/Globals.h"
#include "render/FlareRegions.h"
#include "render/FrameBuffer.h"
#include "render/FrameMath.h"
#include "render/GlState.h"
#include "render/LensFlare.h"
#include "render/Mesh.h"
#include "render/Particles.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"
#include "render/ShadowMatrices.h"
#include "render/Skybox.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"
#include "render/ViewFrustum.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/Light.h"
#include "world/PhysicsWorld.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

RenderPassListener renderPassListener = nullptr;

void issued(const char* pass) {
  if (renderPassListener) renderPassListener(pass);
}

bool mayBeVisible(const glm::mat4& viewProjection, const std::array<glm::vec4, 8>& corners) {
  return !renderSettings.frustumCulling || cornersInFrustum(viewProjection, corners);
}

// The debug sampling modes act on the scene's own images, so that the player sees the
// terrain, the cow and the water change their filtering.
void applySampling(const FrameView& frame) {
  if (!frame.sampling) return;
  glActiveTexture(textureUnit(kColorImageUnit));
  terrain->setImageFilters(*frame.sampling);
  cow->setImageFilters(*frame.sampling);
  farmer->particles->setImageFilters(*frame.sampling);
}

void renderShadowPass(const FrameView& frame) {
  const glm::vec3& lightPosition = frame.sun.position;
  shadowMap->render(*cow->bodyMesh, *terrain->mesh, lightPosition);
  setUniform(maskShader->program, "DepthBiasMVP", shadowMap->depthBiasMVP);
  setUniform(maskShader->program, "worldToShadowModel",
             worldToShadowModel(shadowMap->depthBiasMVP, lightPosition));
  bindTextureToUnit(kShadowMapUnit, shadowMap->depthTexture);
}

void setLightUniforms(const FrameView& frame) {
  const GLuint program = maskShader->program;
  setUniform(program, "cameraPosition", frame.eye);
  setUniform(program, "light.position", frame.sun.position);
  setUniform(program, "light.intensities", frame.sun.intensities);
  setUniform(program, "light.ambientCoefficient", frame.sun.ambientCoefficient);
  setUniform(program, "light.attenuation", frame.sun.attenuation);
}

void drawTerrain() {
  setUniform(maskShader->program, "model", terrain->mesh->model);
  terrain->mesh->drawMode(GL_TRIANGLE_STRIP);
}

// Particles spawned now are first moved and drawn in the next frame.
void drawWater(const FrameView& frame) {
  scene::Particles& particles = *farmer->particles;
  particles.simulateAndDraw(frame.transparentWater);
  if (frame.spawnWater) particles.spawn();
}

// The lit scene's and the sun's draws are tested against depth and write it, draw both
// faces, opaque, and in wireframe when the debug key asks for it. The viewport is the
// start-up size, never the current one: a window minimised to 0 x 0 keeps drawing. The
// pass's clear writes through the scissor and the depth mask, which the state sets first.
PassState sceneDrawing(GLuint framebuffer, const FrameView& frame) {
  return {framebuffer,
          {windowWidth, windowHeight},
          kDepthTest | kDepthWrites | (frame.wireframe ? kWireframe : 0u)};
}

// The sky fills every pixel that nothing nearer covers, so only the depth starts afresh;
// in wireframe the sky is outlines too, and the rest would keep the last frame.
void renderScenePass(const FrameView& frame) {
  glState.beginPass(sceneDrawing(sceneFrameBuffer->framebuffer, frame));
  glClear(frame.wireframe ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  setLightUniforms(frame);
  issued("scene clear");
  if (frame.cowMayBeVisible) cow->draw();
  issued("cow");
  if (frame.terrainMayBeVisible) drawTerrain();
  issued("terrain");
  // The sky fills what nothing opaque covers before the translucent droplets blend over
  // it; drawn after them, it would leave the last frame behind each droplet's depth.
  skybox->draw();
  issued("sky");
  drawWater(frame);
  issued("water");
}

// The sun is tested against the scene's own depth, so that the cow or a hill in front
// of it hides it and its flare. Borrowing the scene's depth texture for this one draw
// costs nothing, where copying it would cost a full-screen pass.
void renderLightSourcePass(const FrameView& frame) {
  lightSourceFrameBuffer->bindWithDepthOf(sceneFrameBuffer->depthTexture);
  glState.beginPass(sceneDrawing(lightSourceFrameBuffer->framebuffer, frame));
  glClear(GL_COLOR_BUFFER_BIT);
  setUniform(simpleShader->program, "model", sun->mesh->model);
  sun->draw();
}

// The composition writes every pixel of the picture, so the picture is never cleared.
void composeLensFlare(const FrameView& frame) {
  lensFlare->draw(frame.sunArea);
  lensFlare->setBrightness(frame.nextFlareBrightness);
}

}  // namespace

void applyCamera(const FrameView& frame) {
  for (const Shader* program : {maskShader, debugShader, simpleShader, skybox->shader}) {
    setUniform(program->program, "view_proj", frame.viewProjection);
  }
  *cameraMatrices = {frame.projection, frame.view};
}

FrameView describeFrame(const CameraMatrices& camera) {
  FrameView frame;
  frame.projection = camera.projection;
  frame.view = camera.view;
  frame.viewProjection = camera.projection * camera.view;
  frame.eye = farmer->position;
  frame.cowPosition = toGlm(cow->body->getWorldTransform().getOrigin());
  frame.sun = {sun->position(), sun->intensities, sun->ambientCoefficient, sun->attenuation};
  frame.sunArea = sphereScreenRect(frame.viewProjection, frame.sun.position, sun->boundingRadius);
  frame.nextFlareBrightness = flareBrightness(camera.projection, camera.view, frame.sun.position);
  frame.cowMayBeVisible = mayBeVisible(frame.viewProjection, cow->cullingCorners);
  frame.terrainMayBeVisible = mayBeVisible(frame.viewProjection, terrain->cullingCorners);
  frame.sampling = textureFiltersFor(renderSettings.bilinearSampling, renderSettings.mipmapMode);
  frame.wireframe = renderSettings.wireframe;
  frame.transparentWater = renderSettings.transparency;
  frame.spawnWater = farmer->spraying == 1;
  return frame;
}

// The camera is the farmer's from before the physics step, which moves his body but
// not his matrices.
FrameView updateFrame(float deltaTime) {
  farmer->update(deltaTime);
  const float worldSeconds = physicsWorld->advanceSimulation(deltaTime);
  cow->update(deltaTime);
  FrameView frame = describeFrame({scene::currentProjectionMatrix(), scene::currentViewMatrix()});
  frame.worldSeconds = worldSeconds;
  applyCamera(frame);
  // The burst now belongs to this frame; the farmer raises the flag again in the next
  // update that finds Space held.
  farmer->spraying = 0;
  return frame;
}

void renderFrame(const FrameView& frame) {
  glState.forget();
  issued("begin");
  applySampling(frame);
  renderShadowPass(frame);
  issued("shadow");
  renderScenePass(frame);
  renderLightSourcePass(frame);
  issued("sun");
  composeLensFlare(frame);
  issued("lens flare");
}

// The composition has written every pixel of the picture; whatever a larger window shows
// beyond it is what the driver left there, garbage on many drivers.
void clearWindowOutsidePicture(const glm::ivec2& windowSize) {
  const std::vector<PixelBox> margins =
      marginsOutsidePicture(windowSize, {windowWidth, windowHeight});
  if (margins.empty()) return;
  glState.bindFramebuffer(0);
  for (const PixelBox& margin : margins) {
    glState.setScissor(margin);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void setRenderPassListener(RenderPassListener listener) { renderPassListener = listener; }

bool isInFrustum(const std::array<glm::vec4, 8>& corners) {
  return cornersInFrustum(cameraMatrices->projection * cameraMatrices->view, corners);
}

}  // namespace hofwelt
