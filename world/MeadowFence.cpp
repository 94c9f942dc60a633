/*
 * Builds four static box walls around the meadow and keeps them in the physics world for as long
 * as the fence lives. The walls' places are first worked out as plain values from the grid size;
 * the constructor then makes a body of mass zero from each, and the destructor hands the bodies to
 * deleteBody, which frees their shapes and motion states too. The physics world must outlive the
 * fence, since the destructor still reaches into it.
 */
#include "world/MeadowFence.h"

#include <btBulletDynamicsCommon.h>

#include "world/BulletMath.h"
#include "world/PhysicsWorld.h"

namespace hofwelt {
namespace {

constexpr float kWallHalfThickness = 0.5f;
constexpr float kWallHalfHeight = 30.0f;  // from below the ground plane to far over the hills

}  // namespace

std::array<FenceWall, 4> fenceWalls(int rows, int columns) {
  const glm::vec2 border((columns - 1) / 2.0f, (rows - 1) / 2.0f);
  // The centre lies half a thickness outside the inner face: with 65 columns border.x is 32, the
  // centre is at 26.5 and the inner face at 26.
  const glm::vec2 inner = border - kFenceInset + kWallHalfThickness;
  const glm::vec3 alongZ(kWallHalfThickness, kWallHalfHeight, border.y);
  const glm::vec3 alongX(border.x, kWallHalfHeight, kWallHalfThickness);
  return {{{{inner.x, 0.0f, 0.0f}, alongZ},
           {{-inner.x, 0.0f, 0.0f}, alongZ},
           {{0.0f, 0.0f, inner.y}, alongX},
           {{0.0f, 0.0f, -inner.y}, alongX}}};
}

namespace scene {

MeadowFence::MeadowFence(PhysicsWorld& physicsWorld, int rows, int columns)
    : physicsWorld(physicsWorld) {
  for (const FenceWall& wall : fenceWalls(rows, columns)) {
    auto* shape = new btBoxShape(toBullet(wall.halfExtents));
    auto* motionState =
        new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), toBullet(wall.centre)));
    const btRigidBody::btRigidBodyConstructionInfo info(0, motionState, shape, btVector3(0, 0, 0));
    walls.push_back(new btRigidBody(info));
    // Keeps Bullet's debug drawing from outlining the walls; collisions are not affected.
    walls.back()->setCollisionFlags(walls.back()->getCollisionFlags() |
                                    btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    physicsWorld.dynamicsWorld->addRigidBody(walls.back());
  }
}

MeadowFence::~MeadowFence() {
  for (btRigidBody* wall : walls) deleteBody(&physicsWorld, wall);
}

}  // namespace scene
}  // namespace hofwelt
