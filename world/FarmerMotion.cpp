// The farmer's camera and walking maths.
#include "world/FarmerMotion.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace hofwelt::scene {

namespace {

// A cursor offset becomes a change of yaw and pitch, the angles become a unit view direction, and
// yaw and direction together give the camera's up axis and view matrix. Walking takes its axes
// from matrix rows the caller passes in. No function keeps state, so the caller stores the angles
// between frames.
constexpr float aspectRatio = 4.0f / 3.0f;
constexpr float nearPlane = 0.1f;
constexpr float farPlane = 100.0f;
// Deliberately not pi/2: the camera's right axis has always been built with this constant.
constexpr float quarterTurn = 1.57f;

}  // namespace

glm::ivec2 cursorCentre(const glm::ivec2& windowSize) { return windowSize / 2; }

glm::vec2 cursorLookOffset(const glm::dvec2& cursor, const glm::ivec2& windowSize) {
  // Window y grows downwards, so centre minus cursor makes up positive. In an 800 x 600 window a
  // cursor at (410, 290) gives (-10, 10).
  return glm::vec2(glm::dvec2(cursorCentre(windowSize)) - cursor);
}

ViewAngles turnedBy(const ViewAngles& angles, const glm::vec2& lookOffset, float sensitivity) {
  return {angles.yaw + sensitivity * lookOffset.x, angles.pitch + sensitivity * lookOffset.y};
}

glm::vec3 viewDirection(const ViewAngles& angles) {
  return {std::cos(angles.pitch) * std::sin(angles.yaw), std::sin(angles.pitch),
          std::cos(angles.pitch) * std::cos(angles.yaw)};
}

glm::vec3 walkVector(const WalkKeys& keys, const glm::vec3& forwardRow,
                     const glm::vec3& strafeRow) {
  const glm::vec3 forward = glm::normalize(forwardRow);
  const glm::vec3 strafe = glm::normalize(strafeRow);
  glm::vec3 walk(0.0f);
  if (keys.forward) walk += walkStep * forward;
  if (keys.back) walk -= walkStep * forward;
  if (keys.right) walk -= walkStep * strafe;
  if (keys.left) walk += walkStep * strafe;
  return walk;
}

glm::mat4 perspectiveProjection(float fieldOfView) {
  return glm::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
}

glm::vec3 cameraRight(float yaw) {
  return {std::sin(yaw - quarterTurn), 0.0f, std::cos(yaw - quarterTurn)};
}

glm::vec3 cameraUp(float yaw, const glm::vec3& direction) {
  // Built from the level right axis instead of a fixed +y, up stays perpendicular to the view, so
  // lookAt still works when looking straight up.
  return glm::cross(cameraRight(yaw), direction);
}

glm::mat4 lookAlong(const glm::vec3& eye, const glm::vec3& direction, float yaw) {
  return glm::lookAt(eye, eye + direction, cameraUp(yaw, direction));
}

}  // namespace hofwelt::scene
