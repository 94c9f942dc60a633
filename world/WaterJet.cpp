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

  // Wherever the water lands it wets the meadow under that point, even where it lands on
  // the cow; she fades only where it lands on her body's surface.
  const glm::vec4 onMeadow = toModelSpace(terrain->mesh->model, hit.m_hitPointWorld);
  terrain->clearMaskPatch(onMeadow.x, onMeadow.z);
  const glm::vec4 onCow = toModelSpace(cow->bodyMesh->model, hit.m_hitPointWorld);
  if (cow->bodyMesh->containsPoint(onCow.x, onCow.y, onCow.z) == 1) cow->hitByWater();
}

}  // namespace hofwelt
