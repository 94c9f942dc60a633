// The cow's wander, tail and fade maths, free of Bullet and OpenGL.
#include "world/CowMotion.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hofwelt {

namespace {

constexpr double kRestingSpeed = 0.1;
constexpr double kRunawaySpeed = 1.0;
constexpr int kPushesPerSpin = 10;
constexpr float kTailStep = 0.01f;
constexpr float kTailLimit = 0.5f;
constexpr int kFadeStep = 40;
const glm::vec3 kTailRoot(-0.56772f, 0.32638f, -0.01316f);

// Compared in double precision and with their sign: a fast fall still counts as slow.
bool isSlow(const glm::vec3& velocity) {
  return velocity.x < kRestingSpeed && velocity.y < kRestingSpeed && velocity.z < kRestingSpeed;
}

bool isRunaway(const glm::vec3& velocity) {
  for (int axis = 0; axis < 3; ++axis) {
    if (velocity[axis] > kRunawaySpeed || velocity[axis] < -kRunawaySpeed) return true;
  }
  return false;
}

}  // namespace

glm::vec4 pushDirection(const glm::vec4& orientation) {
  // The angle takes the place of the quaternion's scalar part unnormalised; for an
  // unrotated cow this leaves the identity and points her push along +x.
  const float w = std::clamp(orientation.w, -1.0f, 1.0f);
  const float angle = 2.0f * std::acos(w);
  const glm::mat4 rotation =
      glm::mat4_cast(glm::quat(angle, orientation.x, orientation.y, orientation.z));
  const glm::vec4 direction = rotation * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f);
  return direction / glm::length(direction);
}

float spinRate() {
  std::mt19937 generator(1000);
  return static_cast<float>(static_cast<int>(generator() % 21) - 10);
}

WanderStep wanderStep(bool& started, int& counter, const glm::vec3& velocity,
                      const glm::vec4& orientation) {
  WanderStep step;
  if (!started) {
    started = true;
    return step;
  }
  if (!isSlow(velocity)) return step;
  step.moves = true;
  step.linearVelocity = velocity;
  if (++counter > kPushesPerSpin) {
    counter = 0;
    step.spins = true;
    step.angularVelocity = glm::vec3(0.0f, spinRate(), 0.0f);
  } else {
    const glm::vec4 push = pushDirection(orientation);
    step.linearVelocity.x += push.x;
    step.linearVelocity.z += push.z;
  }
  if (isRunaway(step.linearVelocity)) step.linearVelocity = glm::vec3(0.0f);
  return step;
}

void swingTail(float& angle, int& direction) {
  angle += static_cast<float>(direction) * kTailStep;
  if (angle > kTailLimit || angle < -kTailLimit) direction = -direction;
}

glm::mat4 tailPose(const glm::mat4& model, float angle) {
  glm::mat4 pose = glm::translate(model, kTailRoot);
  pose = glm::rotate(pose, angle, glm::vec3(1.0f, 0.0f, 0.0f));
  return glm::translate(pose, -kTailRoot);
}

int fadedOpacity(int opacity) {
  if (opacity <= 0 || opacity >= 255) return opacity;
  return std::max(opacity - kFadeStep, 0);
}

}  // namespace hofwelt
