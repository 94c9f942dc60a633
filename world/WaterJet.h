// What the farmer's spraying does to the world: a 10-unit ray that clears patches of
// the terrain's mask and starts the cow's fade when it lands on her body.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt {

class PhysicsWorld;
namespace scene {
class Cow;
class Terrain;
}  // namespace scene

class WaterJet {
 public:
  WaterJet(scene::Cow* cow, scene::Terrain* terrain, PhysicsWorld* physicsWorld);

  void shoot(const glm::vec3& origin, const glm::vec3& direction);

  scene::Cow* cow = nullptr;
  scene::Terrain* terrain = nullptr;
  PhysicsWorld* physicsWorld = nullptr;
};

}  // namespace hofwelt
