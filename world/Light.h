// The sun: the scene's one point light and the textured sphere drawn for the flare.
#pragma once

#include <glm/glm.hpp>

#include "render/SceneObject.h"

namespace hofwelt {
class Shader;
}

namespace hofwelt::scene {

class Mesh;

class Light : public SceneObject {
 public:
  // Imports "Objects/sun.obj"; draws with the global simpleShader.
  Light(const glm::mat4& model, float intensityRed, float intensityGreen, float intensityBlue,
        float attenuation, float ambientCoefficient);
  ~Light() override;
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;

  void update(float deltaTime) override;
  void draw() override;

  // The translation of the mesh's model matrix.
  glm::vec3 position() const;

  Mesh* mesh = nullptr;
  glm::vec3 intensities{1.0f};
  float attenuation = 0.0f;
  float ambientCoefficient = 0.0f;
  // The radius around position() that holds the whole model.
  float boundingRadius = 0.0f;
  Shader* shader = nullptr;
};

}  // namespace hofwelt::scene
