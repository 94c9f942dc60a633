// Bullet's collision pipeline and the one dynamics world, stepped at a fixed 1/60 s,
// and the contact callback that raises the win flag.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace hofwelt {
namespace scene {
class GLDebugDrawer;
}

class PhysicsWorld {
 public:
  PhysicsWorld();  // reads the global debugShader; sets the global groundBody
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds the frame time and takes at most one fixed step; returns the world time it
  // advanced, which the rules that count time go by.
  float advanceSimulation(float deltaSeconds);

  btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
  btBroadphaseInterface* broadphase = nullptr;
  btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
  btCollisionDispatcher* dispatcher = nullptr;
  btSequentialImpulseConstraintSolver* solver = nullptr;
  float timeAccumulator = 0.0f;
  float fixedTimeStep = 1.0f / 60.0f;
  scene::GLDebugDrawer* debugDrawer = nullptr;
};

// Takes the body out of `world`, unless that has gone (null) and let go of its bodies
// already, and deletes it with its motion state and shape: the one way a body goes.
void deleteBody(PhysicsWorld* world, btRigidBody* body);

}  // namespace hofwelt

// Raises the flag it was given for every contact point Bullet reports.
class ContactCallback : public btCollisionWorld::ContactResultCallback {
 public:
  explicit ContactCallback(bool* foundFlag = nullptr);
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0,
                           int partId0, int index0, const btCollisionObjectWrapper* object1,
                           int partId1, int index1) override;

  bool* foundFlag = nullptr;
};
