// The player: reads mouse and keys, walks its capsule through the character controller,
// fires the water jet and rebuilds the camera matrices every frame.
#include "world/Farmer.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Globals.h"
#include "base/WindowPlatform.h"
#include "render/Particles.h"
#include "world/BulletMath.h"
#include "world/PhysicsWorld.h"
#include "world/WaterJet.h"

namespace hofwelt::scene {

namespace {

constexpr btScalar capsuleRadius = 1.0f;
constexpr btScalar capsuleHeight = 0.1f;  // between the hemispheres; the eye sits at the centre
constexpr btScalar stepHeight = 1.0f;

bool isHeld(GLFWwindow* window, int key) { return glfwGetKey(window, key) == GLFW_PRESS; }

}  // namespace

Farmer::Farmer(const glm::vec3& startPosition, btRigidBody* cowBody)
    : window(hofwelt::window),
      physicsWorld(hofwelt::physicsWorld),
      cowBody(cowBody),
      waterJet(hofwelt::waterJet),
      position(startPosition) {
  ::contactCallback = ContactCallback(&cowFound);
  particles = new Particles();
  createBody(startPosition);
  inputSource = [this] { return readWindowInput(); };
}

Farmer::~Farmer() {
  btDiscreteDynamicsWorld* world = physicsWorld->dynamicsWorld;
  world->removeCharacter(controller);
  world->removeCollisionObject(ghostObject);
  overlappingPairCache()->setInternalGhostPairCallback(nullptr);
  delete ghostPairCallback;
  delete controller;
  delete ghostObject;
  delete capsule;
  delete particles;
}

void Farmer::update(float deltaTime) {
  input = inputSource();
  const ViewAngles turned = turnedBy({yaw, pitch}, input.lookOffset, mouseSensitivity);
  yaw = turned.yaw;
  pitch = turned.pitch;
  direction = viewDirection({yaw, pitch});
  updateMotion(deltaTime);
  updateSpray(deltaTime);
  handCameraToParticles(deltaTime);
}

void Farmer::updateMotion(float) {
  btTransform& transform = ghostObject->getWorldTransform();
  // Rows of the orientation written one frame earlier, so walking lags the turn by a frame.
  const btMatrix3x3& basis = transform.getBasis();
  const glm::vec3 walk = walkVector(input.walk, toGlm(basis.getRow(2)), toGlm(basis.getRow(0)));
  projectionMatrix = perspectiveProjection(fieldOfView);
  position = toGlm(transform.getOrigin());
  transform.setBasis(btMatrix3x3(btQuaternion(btVector3(0, 1, 0), -yaw)));
  controller->setWalkDirection(toBullet(walk));
  viewMatrix = lookAlong(position, direction, yaw);
}

void Farmer::updateSpray(float) {
  if (!input.spray) return;
  waterJet->shoot(position, direction);
  spraying = 1;
}

void Farmer::createBody(const glm::vec3& startPosition) {
  const btTransform start(btQuaternion::getIdentity(), toBullet(startPosition));
  capsule = new btCapsuleShape(capsuleRadius, capsuleHeight);
  ghostObject = new btPairCachingGhostObject();
  ghostObject->setWorldTransform(start);
  // Without it the ghost object tracks no overlaps and the controller falls through the ground.
  ghostPairCallback = new btGhostPairCallback();
  overlappingPairCache()->setInternalGhostPairCallback(ghostPairCallback);
  ghostObject->setCollisionShape(capsule);
  ghostObject->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
  ghostObject->setFriction(1.0f);
  // The controller's up axis defaults to +x; the world's is +y.
  controller =
      new btKinematicCharacterController(ghostObject, capsule, stepHeight, btVector3(0, 1, 0));
  // Turning the controller's up from its initial +z to +y also tilts the body by a quarter
  // turn; set upright again, the first frame walks along +z and not into the ground.
  ghostObject->setWorldTransform(start);
  ghostObject->setCollisionFlags(
      ghostObject->getCollisionFlags() | btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT |
      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  btDiscreteDynamicsWorld* world = physicsWorld->dynamicsWorld;
  world->addCollisionObject(ghostObject, btBroadphaseProxy::CharacterFilter,
                            btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
  world->addCharacter(controller);
}

btOverlappingPairCache* Farmer::overlappingPairCache() const {
  return physicsWorld->dynamicsWorld->getBroadphase()->getOverlappingPairCache();
}

FarmerInput Farmer::readWindowInput() {
  return {heldWalkKeys(), lookOffsetFromCursor(), isHeld(window, GLFW_KEY_SPACE)};
}

// Without input focus the pointer cannot be re-centred, so one resting offset would turn
// the view again in every frame; and the first frame with focus only re-centres, so the
// view does not jump by wherever the pointer happened to rest. The same holds after the
// window has moved, when the pointer kept its place on the screen, not in the window, and
// after it was resized, when the pointer kept its place but the window's middle moved.
// The window is asked where it stands after the pointer is read: a move that falls
// between the two readings (each a round trip to the window system, which a busy machine
// may stretch) is then seen as one.
glm::vec2 Farmer::lookOffsetFromCursor() {
  glm::dvec2 cursor(0.0);
  glfwGetCursorPos(window, &cursor.x, &cursor.y);
  const bool moved = windowMovedOrResized();
  const bool wasLooking = mouseLookActive && !moved;
  mouseLookActive = pointerTurnsView(window);
  if (!mouseLookActive) return glm::vec2(0.0f);
  const glm::ivec2 centre = cursorCentre(windowSize);
  placePointer(window, centre.x, centre.y);
  if (!wasLooking) return glm::vec2(0.0f);
  return cursorLookOffset(cursor, windowSize);
}

bool Farmer::windowMovedOrResized() {
  glm::ivec2 position(0);
  glm::ivec2 size(0);
  glfwGetWindowPos(window, &position.x, &position.y);
  glfwGetWindowSize(window, &size.x, &size.y);
  const bool changed = position != windowPosition || size != windowSize;
  windowPosition = position;
  windowSize = size;
  return changed;
}

WalkKeys Farmer::heldWalkKeys() const {
  return {isHeld(window, GLFW_KEY_W), isHeld(window, GLFW_KEY_S), isHeld(window, GLFW_KEY_A),
          isHeld(window, GLFW_KEY_D)};
}

void Farmer::handCameraToParticles(float deltaTime) {
  particles->deltaTime = deltaTime;
  particles->direction = direction;
  particles->eyePosition = position;
  particles->view = viewMatrix;
  particles->projection = projectionMatrix;
}

glm::mat4 currentProjectionMatrix() { return farmer->projectionMatrix; }

glm::mat4 currentViewMatrix() { return farmer->viewMatrix; }

}  // namespace hofwelt::scene
