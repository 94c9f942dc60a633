/*
 * Puts indexed, textured triangles into GPU buffers, draws them and moves them with a physics
 * body. Geometry comes either from a model mesh, whose corners also stay in memory for the surface
 * test, or as ready-made arrays that are dropped once uploaded. Both routes fill the buffers
 * before the vertex array records them, and the draws then bind that array. Program and restart
 * index go through glState at each draw, so meshes may be drawn in any order.
 */
#include "render/Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <string>
#include <utility>

#include "base/Fatal.h"
#include "base/GameFiles.h"
#include "render/AlphaMask.h"
#include "render/BufferObject.h"
#include "render/GlPortability.h"
#include "render/GlState.h"
#include "render/MeshGeometry.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"
#include "render/VertexAttribute.h"

namespace hofwelt::scene {
namespace {

// A list cannot restart at 0: that value turns restart off, and index 0 is drawn as the first
// vertex.
constexpr GLuint kNoRestart = 0;

// Releases the memory too, which clear() alone would keep.
template <typename Element>
void release(std::vector<Element>& data) {
  // The temporary takes over the storage and frees it at the end of the statement.
  std::vector<Element>().swap(data);
}

const aiMesh& requireModelMesh(const aiMesh* modelMesh) {
  if (!modelMesh) fatalError(stderr, "Mesh built from a model that holds no mesh\n");
  return *modelMesh;
}

}  // namespace

Mesh::Mesh(const aiMesh* modelMesh, const glm::mat4& model, Shader* shader, btRigidBody* body,
           const std::string& texturePath, float shininess, float specularRed, float specularGreen,
           float specularBlue)
    : model(model),
      shininess(shininess),
      specularColor(specularRed, specularGreen, specularBlue),
      shader(shader),
      body(body) {
  materialTexture = new Texture(texturePath, textureUnit(kColorImageUnit));
  MeshGeometry geometry = buildMeshGeometry(requireModelMesh(modelMesh));
  // The models give each triangle its own corners, most of them shared with their
  // neighbours: the GPU gets each distinct vertex once, so the shadow and scene passes
  // shade it once. The surface test reads the corners as they are.
  uploadVertices(joinEqualCorners(geometry));
  // Moved only after the upload, since joinEqualCorners still needs these vectors whole.
  positions = std::move(geometry.positions);
  normals = std::move(geometry.normals);
  uvs = std::move(geometry.uvs);
  indices = std::move(geometry.indices);
  // Counts corners before joining, one index each: two triangles sharing an edge of equal corners
  // draw 6 indices over 4 uploaded vertices.
  vertexCount = indexCount = geometry.vertexCount;
  setupVertexArray();
}

Mesh::Mesh(std::vector<float> positionArray, std::vector<float> uvArray,
           std::vector<float> normalArray, std::vector<std::uint32_t> indexArray, int indexCount,
           std::uint32_t listRestartIndex, Shader* shader, const glm::mat4& model,
           btRigidBody* body, const std::string& texturePath, float shininess, float specularRed,
           float specularGreen, float specularBlue)
    : indexCount(indexCount),
      uploadedVertexCount(static_cast<int>(positionArray.size() / 3)),
      restartIndex(listRestartIndex == kNoRestart ? kNoRestart
                                                  : restartIndexForDrawing(listRestartIndex)),
      model(model),
      shininess(shininess),
      specularColor(specularRed, specularGreen, specularBlue),
      shader(shader),
      body(body) {
  // Drawing more indices than were uploaded would read past the index buffer.
  if (indexCount < 0 || static_cast<std::size_t>(indexCount) > indexArray.size()) {
    // A count below the list's size is accepted and draws only the front of the list.
    fatalError(stderr, "Mesh index count " + std::to_string(indexCount) + " does not fit the " +
                           std::to_string(indexArray.size()) + " indices given\n");
  }
  materialTexture = new Texture(texturePath, textureUnit(kColorImageUnit));
  positionBuffer = createStaticBuffer(GL_ARRAY_BUFFER, positionArray);
  // The list's restart entries must become the value drawElements sets, or they would be fetched
  // as vertices. Without restart both values are 0, so the list stays as it was.
  indexBuffer =
      createStaticBuffer(GL_ELEMENT_ARRAY_BUFFER,
                         withRestartIndex(std::move(indexArray), listRestartIndex, restartIndex));
  normalBuffer = createStaticBuffer(GL_ARRAY_BUFFER, normalArray);
  uvBuffer = createStaticBuffer(GL_ARRAY_BUFFER, uvArray);
  setupVertexArray();
  release(positionArray);
  release(uvArray);
  release(normalArray);
}

Mesh::Mesh(const aiMesh* modelMesh, const glm::mat4& model, Shader* shader)
    : Mesh(modelMesh, model, shader, nullptr, files::kSunImage.path, 0.0f, 0.0f, 0.0f, 0.0f) {}

// The shader and the body belong to others and must outlive the mesh's use of them.
Mesh::~Mesh() {
  delete materialTexture;
  const GLuint buffers[] = {positionBuffer, indexBuffer, normalBuffer, uvBuffer};
  glDeleteBuffers(4, buffers);
  glDeleteVertexArrays(1, &vertexArray);
}

void Mesh::update(float /*deltaTime*/) {
  // Only bodies with a motion state carry a pose to follow.
  const btMotionState* motionState = body ? body->getMotionState() : nullptr;
  if (!motionState) return;
  btTransform worldTransform;
  motionState->getWorldTransform(worldTransform);
  btScalar matrix[16];
  worldTransform.getOpenGLMatrix(matrix);
  // The pose replaces the matrix instead of multiplying it, so nothing of the one given at
  // construction remains. Both libraries store columns first, so no transpose is needed.
  model = glm::mat4(glm::make_mat4(matrix));
}

void Mesh::draw() { drawMode(GL_TRIANGLES); }

// The mode only changes how the same list is read: without restarts, 6 indices make two triangles
// as GL_TRIANGLES but four as GL_TRIANGLE_STRIP.
void Mesh::drawMode(GLenum mode) {
  glState.useProgram(shader->program);
  bindTextures();
  setMaterialUniforms();
  drawElements(mode);
}

void Mesh::setImageFilters(const TextureFilters& filters) { materialTexture->setFilters(filters); }

int Mesh::containsPoint(float x, float y, float z) {
  // The model matrix is not applied, so the point must be in the mesh's own coordinates.
  return trianglesContainPoint(positions, indexCount, glm::vec3(x, y, z));
}

void Mesh::setupVertexArray() {
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  pointNamedAttribute(shader->program, "position", positionBuffer, {3});
  pointNamedAttribute(shader->program, "normal", normalBuffer, {3});
  pointNamedAttribute(shader->program, "uv", uvBuffer, {2});
  // The vertex array remembers this binding, so it must be released before the index buffer is
  // unbound below; the other order would leave the draws without indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Mesh::bindTextures() {
  // Comes first because it empties the mask's unit; after the mask's binding it would remove the
  // mask again.
  bindMaterialTexture("color_texture");
  if (alphaMask) bindTextureToUnit(kAlphaMaskUnit, alphaMask->texture);
}

// Leaves out the alpha mask and the material uniforms, and feeds the texture to a differently
// named sampler than draw does.
void Mesh::drawTextured() {
  glState.useProgram(shader->program);
  bindMaterialTexture("material_texture");
  drawElements(GL_TRIANGLES);
}

void Mesh::uploadVertices(const MeshGeometry& vertices) {
  positionBuffer = createStaticBuffer(GL_ARRAY_BUFFER, vertices.positions);
  uvBuffer = createStaticBuffer(GL_ARRAY_BUFFER, vertices.uvs);
  normalBuffer = createStaticBuffer(GL_ARRAY_BUFFER, vertices.normals);
  indexBuffer = createStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, vertices.indices);
  uploadedVertexCount = vertices.vertexCount;
}

void Mesh::bindMaterialTexture(const char* samplerUniform) {
  // A mesh without a mask must not read the one the mesh before it left on the mask's unit.
  bindTextureToUnit(kAlphaMaskUnit, 0);
  bindTextureToSampler(shader->program, samplerUniform, kColorImageUnit, materialTexture->texture);
}

void Mesh::setMaterialUniforms() {
  setUniform(shader->program, "materialShininess", shininess);
  setUniform(shader->program, "materialSpecularColor", specularColor);
}

void Mesh::drawElements(GLenum mode) {
  glState.setPrimitiveRestart(restartIndex);
  glBindVertexArray(vertexArray);
  // The null pointer is offset 0 in the index buffer that the vertex array holds.
  glDrawElements(mode, indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace hofwelt::scene
