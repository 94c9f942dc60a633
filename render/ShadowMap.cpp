#include "render/ShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "render/AlphaMask.h"
#include "render/GlState.h"
#include "render/Mesh.h"
#include "render/Shader.h"
#include "render/ShadowMatrices.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/VertexAttribute.h"

namespace hofwelt {

ShadowMap::ShadowMap() {
  glGenVertexArrays(1, &vertexArray);
  width = windowWidth;
  height = windowHeight;
  shader = new Shader(files::kShadowShader.vertex, files::kShadowShader.fragment);
  depthMVPLocation = glGetUniformLocation(shader->program, "depthMVP");
  bias = shadowBiasMatrix();

  glGenFramebuffers(1, &framebuffer);
  glState.bindFramebuffer(framebuffer);
  glGenTextures(1, &depthTexture);
  glBindTexture(GL_TEXTURE_2D, depthTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of the comparison gives the scene program softened shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
  // Without a colour attachment some drivers call the target incomplete unless neither
  // buffer names one.
  const GLenum noColorBuffer = GL_NONE;
  glDrawBuffers(1, &noColorBuffer);
  glReadBuffer(GL_NONE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
  delete shader;
  glState.deleteFramebuffer(framebuffer);
  glDeleteTextures(1, &depthTexture);
  glDeleteVertexArrays(1, &vertexArray);
}

void ShadowMap::render(const scene::Mesh& firstMesh, const scene::Mesh& secondMesh,
                       const glm::vec3& lightPosition) {
  glBindVertexArray(vertexArray);
  glState.beginPass({framebuffer, {width, height}, kDepthTest | kDepthWrites | kBackFaceCulling});
  glClear(GL_DEPTH_BUFFER_BIT);
  glState.useProgram(shader->program);

  const glm::mat4 lightMatrix = lightViewProjection(lightPosition);
  depthBiasMVP = bias * depthMVP;
  const GLint positionLocation = glGetAttribLocation(shader->program, "vertexPosition_modelspace");
  const GLint uvLocation = glGetAttribLocation(shader->program, "uv");
  drawDepth(firstMesh, lightMatrix, positionLocation, uvLocation, GL_TRIANGLES);
  drawDepth(secondMesh, lightMatrix, positionLocation, uvLocation, GL_TRIANGLE_STRIP);
  glBindVertexArray(0);
}

void ShadowMap::drawDepth(const scene::Mesh& mesh, const glm::mat4& lightMatrix,
                          GLint positionLocation, GLint uvLocation, GLenum mode) {
  depthMVP = lightMatrix * mesh.model;
  glUniformMatrix4fv(depthMVPLocation, 1, GL_FALSE, glm::value_ptr(depthMVP));
  pointAttribute(static_cast<GLuint>(positionLocation), mesh.positionBuffer, {3});
  bindMask(mesh, uvLocation);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  // A restart entry is no vertex: strips must end there, and a triangle list must not
  // mistake a vertex number that happens to equal the terrain's index for one.
  glState.setPrimitiveRestart(mesh.restartIndex);
  glDrawElements(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// A faded caster casts a faded shadow. Without a mask nothing is bound, which the
// program reads as opaque.
void ShadowMap::bindMask(const scene::Mesh& mesh, GLint uvLocation) {
  pointAttribute(static_cast<GLuint>(uvLocation), mesh.uvBuffer, {2});
  bindTextureToUnit(kAlphaMaskUnit, mesh.alphaMask ? mesh.alphaMask->texture : 0);
  glActiveTexture(textureUnit(kColorImageUnit));
}

}  // namespace hofwelt
