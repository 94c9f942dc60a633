// The jet's ray: where it lands the terrain turns transparent, and on the cow's body
// her fade begins.
#include "world/WaterJet.h"

#include <btBulletDynamicsCommon.h>

#include "render/Mesh.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/PhysicsWorld.h"
#include "world/Terrain.h"

namespace hofwelt {

namespace {

constexpr float kReach = 10.0f;

glm::vec4 toModelSpace(const glm::mat4& model, const btVector3& worldPoint) {
  return glm::inverse(model) * glm::vec4(toGlm(worldPoint), 1.0f);
}

}  // namespace

WaterJet::WaterJet(scene::Cow* cow, scene::Terrain* terrain, PhysicsWorld* physicsWorld)
    : cow(cow), terrain(terrain), physicsWorld(physicsWorld) {}

void WaterJet::shoot(const glm::vec3& origin, const glm::vec3& direction) {
  const btVector3 from = toBullet(origin);
  const btVector3 to = toBullet(origin + kReach * direction);
  btCollisionWorld::ClosestRayResultCallback hit(from, to);
  physicsWorld->dynamicsWorld->rayTest(from, to, hit);
  if (!hit.hasHit()) return;

  // Whatever the water strikes also wets the terrain under it; only collision
  // exceptions, which no object here registers, would keep it dry.
  if (terrain->body->checkCollideWith(hit.m_collisionObject)) {
    const glm::vec4 local = toModelSpace(terrain->mesh->model, hit.m_hitPointWorld);
    terrain->clearMaskPatch(local.x, local.z);
  }
  if (cow->body->checkCollideWith(hit.m_collisionObject)) {
    const glm::vec4 local = toModelSpace(cow->bodyMesh->model, hit.m_hitPointWorld);
    if (cow->bodyMesh->containsPoint(local.x, local.y, local.z) == 1) cow->hitByWater();
  }
}

}  // namespace hofwelt
