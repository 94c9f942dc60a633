// Depth of the shadow casters seen from the sun, in a comparison depth texture.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

namespace hofwelt {

class Shader;
namespace scene {
class Mesh;
}

class ShadowMap {
 public:
  ShadowMap();  // sized like the window
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Draws the cow's body (a triangle list) and the terrain (strips ended at its restart
  // index) from the sun into the depth texture, each through its alpha mask.
  void render(const scene::Mesh& firstMesh, const scene::Mesh& secondMesh,
              const glm::vec3& lightPosition);

  glm::mat4 depthBiasMVP{1.0f};
  int width = 0;
  int height = 0;
  Shader* shader = nullptr;
  GLuint framebuffer = 0;
  GLint depthMVPLocation = -1;
  GLuint depthTexture = 0;
  glm::mat4 depthMVP{1.0f};
  glm::mat4 bias{1.0f};
  GLuint vertexArray = 0;

 private:
  void drawDepth(const scene::Mesh& mesh, const glm::mat4& lightMatrix, GLint positionLocation,
                 GLint uvLocation, GLenum mode);
  void bindMask(const scene::Mesh& mesh, GLint uvLocation);
};

}  // namespace hofwelt
