// GPU geometry of one textured object: vertex and index buffers, a vertex array bound
// to its program's attributes, a model matrix, material values, texture and mask.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "render/SceneObject.h"

struct aiMesh;
class btRigidBody;

namespace hofwelt {
struct MeshGeometry;
struct TextureFilters;
class Shader;
class Texture;
class AlphaMask;
}  // namespace hofwelt

namespace hofwelt::scene {

class Mesh : public SceneObject {
 public:
  // From an imported triangle model (the cow's body and tail).
  Mesh(const aiMesh* modelMesh, const glm::mat4& model, Shader* shader, btRigidBody* body,
       const std::string& texturePath, float shininess, float specularRed, float specularGreen,
       float specularBlue);
  // From generated arrays (the terrain); keeps no CPU copies. `listRestartIndex` is the
  // entry that separates the strips of `indexArray`, 0 for a triangle list.
  Mesh(std::vector<float> positionArray, std::vector<float> uvArray, std::vector<float> normalArray,
       std::vector<std::uint32_t> indexArray, int indexCount, std::uint32_t listRestartIndex,
       Shader* shader, const glm::mat4& model, btRigidBody* body, const std::string& texturePath,
       float shininess, float specularRed, float specularGreen, float specularBlue);
  // The sun: white texture, no specular colour, no mask, no body.
  Mesh(const aiMesh* modelMesh, const glm::mat4& model, Shader* shader);
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  void update(float deltaTime) override;
  void draw() override;
  // Draws the index list as `mode` primitives, its strips ended at the mesh's restart index.
  virtual void drawMode(GLenum mode);
  virtual int containsPoint(float x, float y, float z);

  void setupVertexArray();
  void bindTextures();
  void drawTextured();
  // Filters the material image so; binds it on the active unit.
  void setImageFilters(const TextureFilters& filters);

  // CPU copies, kept only for meshes built from imported models.
  std::vector<float> positions;
  std::vector<float> normals;
  std::vector<float> uvs;
  std::vector<std::uint32_t> indices;
  int vertexCount = 0;
  int indexCount = 0;
  // Vertices in the GPU buffers: for imported models each distinct one once, which the
  // index buffer names per corner.
  int uploadedVertexCount = 0;
  // The index its strips are drawn restarted at, which the platform may take in place of
  // the list's own; 0 for a triangle list.
  GLuint restartIndex = 0;

  GLuint positionBuffer = 0;
  GLuint indexBuffer = 0;
  GLuint normalBuffer = 0;
  GLuint uvBuffer = 0;
  glm::mat4 model{1.0f};
  float shininess = 0.0f;
  glm::vec3 specularColor{0.0f};
  AlphaMask* alphaMask = nullptr;  // not owned
  GLuint vertexArray = 0;
  Shader* shader = nullptr;  // not owned
  Texture* materialTexture = nullptr;
  btRigidBody* body = nullptr;  // not owned

 private:
  void uploadVertices(const MeshGeometry& vertices);
  void bindMaterialTexture(const char* samplerUniform);
  void setMaterialUniforms();
  void drawElements(GLenum mode);
};

}  // namespace hofwelt::scene
