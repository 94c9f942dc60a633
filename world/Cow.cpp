// Mirla: the wandering box with her body and tail meshes, and her fade under the jet.
#include "world/Cow.h"

#include <btBulletDynamicsCommon.h>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "render/AlphaMask.h"
#include "render/Mesh.h"
#include "render/ModelFile.h"
#include "render/Shader.h"
#include "render/Uniforms.h"
#include "world/BoxCorners.h"
#include "world/BulletMath.h"
#include "world/CowMotion.h"
#include "world/PhysicsWorld.h"

namespace hofwelt::scene {

// The wander and tail state lives outside the class, so the constructor resets it; otherwise a new
// cow would carry on from the last one's values.
int wanderCounter = 0;
float tailAngle = 0.0f;
int tailSwingDirection = -1;

namespace {

constexpr float kMass = 20.0f;       // kilograms
constexpr float kHalfExtent = 0.5f;  // world units: her box is a one-unit cube
// Her hide is all but matt, her tail a little glossy; both shine white.
constexpr float kBodyShininess = 0.001f;
constexpr float kTailShininess = 0.5f;
constexpr float kHighlight = 1.0f;  // each of red, green and blue
constexpr int kOpaque = 255;
// One step below opaque: hitByWater uses it to take her off full opacity, and draw carries on from
// there.
constexpr int kHitOpacity = 254;

void drawWithModel(Mesh& mesh, GLuint program) {
  setUniform(program, "model", mesh.model);
  mesh.draw();
}

}  // namespace

Cow::Cow(const glm::mat4& model) : shader(maskShader) {
  wanderCounter = 0;
  tailAngle = 0.0f;
  tailSwingDirection = -1;
  // Both files are checked before anything is built from either.
  const ModelFile bodyModel(files::kCowBodyModel);
  const ModelFile tailModel(files::kCowTailModel);

  // The box starts upright wherever the model matrix puts her; its rotation is not used.
  motionState = new btDefaultMotionState(
      btTransform(btQuaternion::getIdentity(), toBullet(glm::vec3(model[3]))));
  shape = new btBoxShape(btVector3(kHalfExtent, kHalfExtent, kHalfExtent));
  btVector3 inertia(0, 0, 0);
  // A dynamic body needs its inertia worked out from mass and shape; left at zero, Bullet would
  // not let it turn under torque.
  shape->calculateLocalInertia(kMass, inertia);
  body =
      new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(kMass, motionState, shape, inertia));
  // Added to the flags already there, so that Bullet's own settings survive.
  body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CHARACTER_OBJECT |
                          btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
  physicsWorld->dynamicsWorld->addRigidBody(body);

  bodyMesh = new Mesh(bodyModel.firstMesh(), model, maskShader, body, files::kCowBodyImage.path,
                      kBodyShininess, kHighlight, kHighlight, kHighlight);
  // Needs the finished body, and gives the corners valid values before the first update.
  refreshCullingCorners();
  tailMesh = new Mesh(tailModel.firstMesh(), model, maskShader, body, files::kCowTailImage.path,
                      kTailShininess, kHighlight, kHighlight, kHighlight);
  tailMask = new AlphaMask();
  bodyMask = new AlphaMask();
  tailMesh->alphaMask = tailMask;
  bodyMesh->alphaMask = bodyMask;
}

Cow::~Cow() {
  // The meshes were given the body and the masks, so they go before either.
  delete bodyMesh;
  delete tailMesh;
  delete bodyMask;
  delete tailMask;
  deleteBody(physicsWorld, body);
}

void Cow::update(float deltaTime) {
  wander();
  bodyMesh->update(deltaTime);
  tailMesh->update(deltaTime);
  swingTail(tailAngle, tailSwingDirection);
  // Builds on the matrix tailMesh holds after its own update and on the newly swung angle, so both
  // steps must come first.
  tailMesh->model = tailPose(tailMesh->model, tailAngle);
  refreshCullingCorners();
}

void Cow::wander() {
  const btQuaternion orientation = body->getOrientation();
  const WanderStep step =
      wanderStep(wanderStarted, wanderCounter, toGlm(body->getLinearVelocity()),
                 glm::vec4(orientation.x(), orientation.y(), orientation.z(), orientation.w()));
  // Without a step the body keeps the velocity the physics gave it.
  if (!step.moves) return;
  if (step.spins) body->setAngularVelocity(toBullet(step.angularVelocity));
  body->setLinearVelocity(toBullet(step.linearVelocity));
  // Bullet puts resting bodies to sleep, and setting a velocity does not wake them; without this
  // she could stay still.
  body->activate();
}

void Cow::refreshCullingCorners() { cullingCorners = boundingBoxCorners(*body); }

void Cow::draw() {
  const int faded = fadedOpacity(opacity);
  if (faded != opacity) {
    opacity = faded;
    for (AlphaMask* mask : {bodyMask, tailMask}) {
      mask->setAlpha(static_cast<std::uint8_t>(opacity));
      mask->upload();
    }
  }
  drawWithModel(*bodyMesh, shader->program);
  drawWithModel(*tailMesh, shader->program);
}

void Cow::setImageFilters(const TextureFilters& filters) {
  bodyMesh->setImageFilters(filters);
  tailMesh->setImageFilters(filters);
}

void Cow::hitByWater() {
  // Only an opaque cow reacts. A hit at opacity 120 leaves it at 120, so steady water cannot set a
  // running fade back to its start.
  if (opacity == kOpaque) opacity = kHitOpacity;
}

}  // namespace hofwelt::scene
