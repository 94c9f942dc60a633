#include "bench/Scenarios.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "render/ParticleSimulation.h"
#include "render/Particles.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/Light.h"
#include "world/StartPlaces.h"

namespace hofwelt::bench {
namespace {

// Far enough behind the cow, seen from the sun, that she and the sun share the view.
constexpr float kCowViewDistance = 8.0f;
// High enough above every hill that the farmer drops onto the ground, not into it.
constexpr float kDropHeight = 3.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A particle lives two seconds; spraying for longer leaves the store in its steady state.
constexpr int kStepsToFillParticleStore = 150;
// The fade has seven steps; hitting her again every seventh frame keeps every frame a
// fade frame.
constexpr int kFadeSteps = 7;
constexpr int kWalkLegFrames = 240;
constexpr float kWalkPitch = -0.15f;
constexpr float kSprayPitch = -0.5f;
constexpr float kSprayTurnPerFrame = 0.01f;

scene::ViewAngles anglesAlong(const glm::vec3& direction) {
  const glm::vec3 unit = glm::normalize(direction);
  return {std::atan2(unit.x, unit.z), std::asin(unit.y)};
}

SyntheticInput lookingAlong(const glm::vec3& direction) {
  const scene::ViewAngles angles = anglesAlong(direction);
  SyntheticInput input;
  input.yaw = angles.yaw;
  input.pitch = angles.pitch;
  return input;
}

glm::vec3 cowPosition() { return toGlm(cow->body->getWorldTransform().getOrigin()); }

void placeCow(const glm::vec3& position) {
  const btTransform start(btQuaternion::getIdentity(), toBullet(position));
  cow->body->setWorldTransform(start);
  cow->body->getMotionState()->setWorldTransform(start);
  cow->body->setLinearVelocity(btVector3(0, 0, 0));
  cow->body->setAngularVelocity(btVector3(0, 0, 0));
  cow->body->activate();
}

void placeFarmer(const glm::vec3& groundPosition) {
  farmer->controller->warp(toBullet(glm::vec3(groundPosition.x, kDropHeight, groundPosition.z)));
}

void emptyParticleStore() { scene::particlesContainer.fill(scene::Particle{}); }

// Runs the particle simulation without drawing until the store is as full as long
// spraying leaves it, so the measured frames start in that state.
void fillParticleStore(const glm::vec3& eye, const glm::vec3& direction) {
  scene::Particles& particles = *farmer->particles;
  particles.deltaTime = kFrameSeconds;
  particles.eyePosition = eye;
  particles.direction = direction;
  std::vector<float> positionSizeData;
  std::vector<std::uint8_t> colorData;
  for (int step = 0; step < kStepsToFillParticleStore; ++step) {
    scene::stepParticles(scene::particlesContainer, kFrameSeconds, eye, positionSizeData,
                         colorData);
    particles.spawn();
  }
}

// The farmer stands behind the cow, seen from the sun, and keeps both in view.
glm::vec3 behindCowFromSun() {
  const glm::vec3 fromSun = kCowStart - sun->position();
  return kCowStart + kCowViewDistance * glm::normalize(glm::vec3(fromSun.x, 0.0f, fromSun.z));
}

void prepareCowAndSunView() {
  emptyParticleStore();
  placeCow(kCowStart);
  placeFarmer(behindCowFromSun());
}

SyntheticInput lookAtCowAndSun(int) {
  const glm::vec3 eye = farmer->position;
  const glm::vec3 towardCow = glm::normalize(cowPosition() - eye);
  const glm::vec3 towardSun = glm::normalize(sun->position() - eye);
  return lookingAlong(towardCow + towardSun);
}

SyntheticInput walkAcrossMeadow(int frame) {
  const bool outward = (frame / kWalkLegFrames) % 2 == 0;
  const float heading = std::atan2(1.0f, 1.0f) + (outward ? 0.0f : 3.14159265f);
  SyntheticInput input;
  input.yaw = heading;
  input.pitch = kWalkPitch;
  input.walk.forward = true;
  return input;
}

SyntheticInput sprayGround(int frame) {
  SyntheticInput input;
  input.yaw = kFarmerStartView.yaw + kSprayTurnPerFrame * static_cast<float>(frame);
  input.pitch = kSprayPitch;
  input.spraying = true;
  return input;
}

void prepareSpray() {
  placeCow(kCowStart);
  placeFarmer(kSprayStart);
  emptyParticleStore();
  const glm::vec3 eye(kSprayStart.x, kDropHeight, kSprayStart.z);
  fillParticleStore(eye, scene::viewDirection({kFarmerStartView.yaw, kSprayPitch}));
}

void restartCowFade(int frame) {
  if (frame % kFadeSteps != 0) return;
  cow->opacity = 255;
  cow->hitByWater();
}

}  // namespace

Scenario sprayScenario() {
  return {"spray", "spraying the ground, particle store full, terrain mask uploaded each frame",
          prepareSpray, sprayGround, nullptr};
}

std::vector<Scenario> frameScenarios() {
  return {
      {"idle", "standing still, the cow and the sun in view", prepareCowAndSunView, lookAtCowAndSun,
       nullptr},
      {"walk", "walking across the meadow",
       [] {
         emptyParticleStore();
         placeCow(kCowStart);
         placeFarmer(kWalkStart);
       },
       walkAcrossMeadow, nullptr},
      sprayScenario(),
      {"cow-fade", "the cow fading, both masks uploaded each frame", prepareCowAndSunView,
       lookAtCowAndSun, restartCowFade},
  };
}

}  // namespace hofwelt::bench
