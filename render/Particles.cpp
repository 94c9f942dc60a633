// The water spray's GL side: streams the simulated particles into instance buffers and
// draws them as camera-facing billboards in one call.
#include "render/Particles.h"

#include <cstdlib>

#include "base/GameFiles.h"
#include "render/BufferObject.h"
#include "render/GlState.h"
#include "render/ParticleSimulation.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/VertexAttribute.h"

namespace hofwelt::scene {

std::array<Particle, maxParticles> particlesContainer;

namespace {

enum AttributeLocation : GLuint {
  quadCornerLocation = 0,
  positionSizeLocation = 1,
  colorLocation = 2
};

constexpr GLsizeiptr positionSizeCapacity = maxParticles * floatsPerStagedParticle * sizeof(float);
constexpr GLsizeiptr colorCapacity = maxParticles * bytesPerStagedColor;

// A unit quad in triangle-strip order; the vertex shader scales it by the particle's size.
constexpr std::array<GLfloat, 12> quadCorners = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f,
                                                 -0.5f, 0.5f,  0.0f, 0.5f, 0.5f,  0.0f};
constexpr AttributeLayout quadCornerLayout{3};
constexpr AttributeLayout positionSizeLayout{floatsPerStagedParticle, GL_FLOAT, GL_FALSE, 0, 0, 1};
constexpr AttributeLayout colorLayout{bytesPerStagedColor, GL_UNSIGNED_BYTE, GL_TRUE, 0, 0, 1};

// Orphaning the old storage first lets the driver hand out fresh memory instead of
// waiting for the previous frame's draw to finish reading it. Nothing is copied when no
// droplet is drawn: WebGL 2 reads a length of 0 as "up to the end of the source", which
// for the page's whole memory overflows the buffer.
void streamInto(GLuint buffer, GLsizeiptr capacity, GLsizeiptr usedBytes, const void* data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  if (usedBytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, usedBytes, data);
}

}  // namespace

Particles::Particles() {
  shader = new Shader(files::kParticleShader.vertex, files::kParticleShader.fragment);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  positionSizeData.reserve(maxParticles * floatsPerStagedParticle);
  colorData.reserve(maxParticles * bytesPerStagedColor);
  particlesContainer.fill(Particle{});
  billboardBuffer = createStaticBuffer(GL_ARRAY_BUFFER, quadCorners);
  positionSizeBuffer = createBuffer(GL_ARRAY_BUFFER, positionSizeCapacity, nullptr, GL_STREAM_DRAW);
  colorBuffer = createBuffer(GL_ARRAY_BUFFER, colorCapacity, nullptr, GL_STREAM_DRAW);
  // The vertex array keeps these bindings, so they are made once rather than every frame.
  pointAttribute(quadCornerLocation, billboardBuffer, quadCornerLayout);
  pointAttribute(positionSizeLocation, positionSizeBuffer, positionSizeLayout);
  pointAttribute(colorLocation, colorBuffer, colorLayout);
  cameraRightLocation = glGetUniformLocation(shader->program, "CameraRight_worldspace");
  cameraUpLocation = glGetUniformLocation(shader->program, "CameraUp_worldspace");
  viewProjectionLocation = glGetUniformLocation(shader->program, "VP");
  waterTexture = new Texture(files::kWaterImage.path, textureUnit(kColorImageUnit),
                             files::kWaterImage.mipmaps);
}

Particles::~Particles() {
  GLuint buffers[] = {billboardBuffer, positionSizeBuffer, colorBuffer};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vertexArray);
  delete shader;
  delete waterTexture;
}

int Particles::findUnusedParticle() {
  return scene::findUnusedParticle(particlesContainer, lastUsedParticle);
}

void Particles::spawn() {
  spawnParticles(particlesContainer, lastUsedParticle, spawnCount(deltaTime), eyePosition,
                 direction, std::rand);
}

void Particles::simulateAndDraw(bool transparent) {
  glState.useProgram(shader->program);
  glState.setDepthWrites(true);
  glState.setBlending(transparent);
  glBindVertexArray(vertexArray);
  aliveCount =
      stepParticles(particlesContainer, deltaTime, eyePosition, positionSizeData, colorData);
  setCameraUniforms();
  // Each instance costs its setup even when no pixel of it is in view.
  drawnCount = cullStagedOutsideView(viewProjection, positionSizeData, colorData);
  streamInstances();
  bindWaterTexture();
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, drawnCount);
  glBindVertexArray(0);
}

void Particles::setImageFilters(const TextureFilters& filters) {
  waterTexture->setFilters(filters);
}

void Particles::streamInstances() {
  streamInto(positionSizeBuffer, positionSizeCapacity,
             static_cast<GLsizeiptr>(drawnCount) * floatsPerStagedParticle * sizeof(float),
             positionSizeData.data());
  streamInto(colorBuffer, colorCapacity, static_cast<GLsizeiptr>(drawnCount) * bytesPerStagedColor,
             colorData.data());
}

void Particles::bindWaterTexture() {
  bindTextureToSampler(shader->program, "myTextureSampler", kColorImageUnit, waterTexture->texture);
}

void Particles::setCameraUniforms() {
  viewCopy = view;
  viewProjection = projection * viewCopy;
  // The first two rows of the view's rotation are the camera's right and up in world space.
  glUniform3f(cameraRightLocation, viewCopy[0][0], viewCopy[1][0], viewCopy[2][0]);
  glUniform3f(cameraUpLocation, viewCopy[0][1], viewCopy[1][1], viewCopy[2][1]);
  glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, &viewProjection[0][0]);
}

}  // namespace hofwelt::scene
