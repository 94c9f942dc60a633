// The player: an invisible capsule walked by Bullet's kinematic character controller,
// looking around with the mouse, spraying with Space, and the camera of every frame.
#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "world/FarmerMotion.h"
#include "world/StartPlaces.h"

struct GLFWwindow;
class btKinematicCharacterController;
class btPairCachingGhostObject;
class btCapsuleShape;
class btGhostPairCallback;
class btOverlappingPairCache;
class btRigidBody;

namespace hofwelt {
class PhysicsWorld;
class WaterJet;
}  // namespace hofwelt

namespace hofwelt::scene {

class Particles;

class Farmer final {
 public:
  // Reads the globals window, physicsWorld and waterJet; points contactCallback at cowFound.
  Farmer(const glm::vec3& startPosition, btRigidBody* cowBody);
  ~Farmer();
  Farmer(const Farmer&) = delete;
  Farmer& operator=(const Farmer&) = delete;

  virtual void update(float deltaTime);
  virtual void updateMotion(float deltaTime);
  virtual void updateSpray(float deltaTime);

  btKinematicCharacterController* controller = nullptr;
  btPairCachingGhostObject* ghostObject = nullptr;
  GLFWwindow* window = nullptr;
  PhysicsWorld* physicsWorld = nullptr;
  btRigidBody* cowBody = nullptr;
  // 1 from an update that found Space held until the frame has spawned its burst of
  // water, which sets it back to 0; no other value occurs.
  int spraying = 0;
  Particles* particles = nullptr;
  WaterJet* waterJet = nullptr;
  float yaw = kFarmerStartView.yaw;
  float pitch = kFarmerStartView.pitch;
  float fieldOfView = fieldOfViewAtStart;
  static constexpr float mouseSensitivity = 0.005f;  // radians per pixel of cursor offset
  glm::mat4 viewMatrix{1.0f};
  glm::mat4 projectionMatrix{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f};
  // Where update takes each frame's input from: the window's mouse and keys, unless a
  // benchmark or a test hands in a script.
  std::function<FarmerInput()> inputSource;

 private:
  void createBody(const glm::vec3& startPosition);
  btOverlappingPairCache* overlappingPairCache() const;
  FarmerInput readWindowInput();
  glm::vec2 lookOffsetFromCursor();
  WalkKeys heldWalkKeys() const;
  void handCameraToParticles(float deltaTime);

  // True when the window stands elsewhere or has another size than in the previous frame.
  bool windowMovedOrResized();

  btCapsuleShape* capsule = nullptr;
  btGhostPairCallback* ghostPairCallback = nullptr;
  bool mouseLookActive = false;  // the window had input focus in the previous frame
  glm::ivec2 windowPosition{0};  // where the window stood in the previous frame
  glm::ivec2 windowSize{0};      // and how large it was
  FarmerInput input;             // this frame's, taken at the start of update
};

// Copies of the global farmer's matrices.
glm::mat4 currentProjectionMatrix();
glm::mat4 currentViewMatrix();

}  // namespace hofwelt::scene
