// The cow's behaviour as plain maths: when and how she is pushed or spun while she
// wanders, how her tail swings, and how her fade advances.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt {

// What one wander step asks of the cow's body.
struct WanderStep {
  bool moves = false;  // false: leave the body alone
  bool spins = false;  // true: set angularVelocity as well
  glm::vec3 linearVelocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
};

// One wander step from the body's linear velocity and orientation (x, y, z, w). The first
// step only marks `started`; later steps act while no velocity component reaches 0.1,
// pushing her forward and, every eleventh time, spinning her about the vertical axis
// instead. A velocity beyond +-1 in any component stops her dead.
WanderStep wanderStep(bool& started, int& counter, const glm::vec3& velocity,
                      const glm::vec4& orientation);

// The push for an orientation (x, y, z, w): about 0.447 along +x, where her head points,
// for an unrotated cow. Only x and z are used; y is never pushed.
glm::vec4 pushDirection(const glm::vec4& orientation);

// The spin about the vertical axis: always the same draw from a freshly seeded generator.
float spinRate();

// Advances the tail by 0.01 rad in `direction` and turns it back beyond +-0.5 rad.
void swingTail(float& angle, int& direction);

// The tail's model matrix: the body's `model` with the tail turned by `angle` about the
// x axis through the tail root.
glm::mat4 tailPose(const glm::mat4& model, float angle);

// The opacity after one drawn frame: a started fade (1 ... 254) drops by 40 down to 0;
// an untouched (255) or finished (0) cow keeps hers.
int fadedOpacity(int opacity);

}  // namespace hofwelt
