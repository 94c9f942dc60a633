// Invisible walls a little inside the meadow's border. The heightmap's heights can rise
// no more than about 1.5 units above the level ground, which the farmer's controller
// (steps of 1.0, slopes to 45 degrees) and a pushed cow climb; the walls keep both in
// the valley, and the rim the heightmap raises behind them hides the meadow's edge.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

class btBoxShape;
struct btDefaultMotionState;
class btRigidBody;

namespace hofwelt {

class PhysicsWorld;

// How far inside the height field's border the walls' inner faces stand, in world units.
constexpr float kFenceInset = 6.0f;

struct FenceWall {
  glm::vec3 centre;
  glm::vec3 halfExtents;
};

// The four walls around a height field of `rows` by `columns` vertices centred on the
// origin, as Bullet centres it: each reaches from far below the lowest to far above the
// highest ground and runs the field's whole length.
std::array<FenceWall, 4> fenceWalls(int rows, int columns);

namespace scene {

class MeadowFence {
 public:
  // Adds the walls around a height field of the given size to the physics world.
  MeadowFence(PhysicsWorld& physicsWorld, int rows, int columns);
  ~MeadowFence();  // takes them out of the world again
  MeadowFence(const MeadowFence&) = delete;
  MeadowFence& operator=(const MeadowFence&) = delete;

  std::vector<btRigidBody*> walls;

 private:
  PhysicsWorld& physicsWorld;
};

}  // namespace scene
}  // namespace hofwelt
