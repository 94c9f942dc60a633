// The farmer's camera and walking maths over plain values: mouse turning, view direction,
// walk vector and the camera matrices, so that they can be checked without a window.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt::scene {

struct ViewAngles {
  float yaw = 0.0f;    // radians about +y; 0 looks along +z
  float pitch = 0.0f;  // radians above the horizon; not limited
};

struct WalkKeys {
  bool forward = false;  // W
  bool back = false;     // S
  bool left = false;     // A
  bool right = false;    // D
};

// What the player does in one frame, as the farmer's update takes it: read from the
// window's mouse and keys in the game, handed in as a script by benchmarks and tests.
struct FarmerInput {
  WalkKeys walk;
  glm::vec2 lookOffset{0.0f};  // pixels from the window's centre to the cursor: +x left, +y up
  bool spray = false;          // Space
};

constexpr float walkStep = 0.2f;  // units per simulation step and key

// The point the cursor is put back to: the window's integer halves.
glm::ivec2 cursorCentre(const glm::ivec2& windowSize);

// The cursor's look offset, taken in double and rounded to float.
glm::vec2 cursorLookOffset(const glm::dvec2& cursor, const glm::ivec2& windowSize);

// Turns by a look offset: a cursor moved right lowers yaw, moved up raises pitch.
ViewAngles turnedBy(const ViewAngles& angles, const glm::vec2& lookOffset, float sensitivity);

glm::vec3 viewDirection(const ViewAngles& angles);

// Sums 0.2 of the normalised rows per held key; opposite keys cancel and diagonals are
// not shortened.
glm::vec3 walkVector(const WalkKeys& keys, const glm::vec3& forwardRow, const glm::vec3& strafeRow);

// The farmer's; as the projection below takes it, the view is some 58 degrees high.
constexpr float fieldOfViewAtStart = 45.0f;

// The field of view is taken as radians even though it reads like degrees; the aspect stays
// 4/3 whatever the window's shape.
glm::mat4 perspectiveProjection(float fieldOfView);

glm::vec3 cameraRight(float yaw);
glm::vec3 cameraUp(float yaw, const glm::vec3& direction);
glm::mat4 lookAlong(const glm::vec3& eye, const glm::vec3& direction, float yaw);

}  // namespace hofwelt::scene
