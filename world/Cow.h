// Mirla the cow: two imported meshes following one dynamic box that wanders on its
// own, a swinging tail, and a fade-out when the water jet strikes her.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "render/SceneObject.h"

class btRigidBody;
class btBoxShape;
struct btDefaultMotionState;

namespace hofwelt {
struct TextureFilters;
class Shader;
class AlphaMask;
}  // namespace hofwelt

namespace hofwelt::scene {

class Mesh;

// Wandering and tail state, shared by all cows and reset by every construction.
extern int wanderCounter;
extern float tailAngle;
extern int tailSwingDirection;

class Cow : public SceneObject {
 public:
  // The box's centre starts at the translation of `model`.
  explicit Cow(const glm::mat4& model);
  ~Cow() override;
  Cow(const Cow&) = delete;
  Cow& operator=(const Cow&) = delete;

  void update(float deltaTime) override;
  void draw() override;
  virtual void hitByWater();
  // Filters the body's and the tail's images so; binds them on the active unit.
  void setImageFilters(const TextureFilters& filters);

  Mesh* bodyMesh = nullptr;
  Mesh* tailMesh = nullptr;
  btRigidBody* body = nullptr;
  std::array<glm::vec4, 8> cullingCorners{};
  bool wanderStarted = false;
  Shader* shader = nullptr;
  int opacity = 255;

 private:
  void wander();
  void refreshCullingCorners();

  btBoxShape* shape = nullptr;
  btDefaultMotionState* motionState = nullptr;
  AlphaMask* bodyMask = nullptr;
  AlphaMask* tailMask = nullptr;
};

}  // namespace hofwelt::scene
