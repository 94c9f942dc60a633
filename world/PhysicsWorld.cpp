// The Bullet pipeline with its ground plane, the fixed-step clock, and the win callback.
#include "world/PhysicsWorld.h"

#include <BulletCollision/Gimpact/btGImpactCollisionAlgorithm.h>

#include "app/Globals.h"
#include "world/FixedStep.h"
#include "world/GLDebugDrawer.h"

namespace hofwelt {

namespace {

constexpr int kMaximumSubSteps = 10;

// A plane one unit above y = -10, so anything that falls off the terrain stops at y = -9.
btRigidBody* createGroundBody() {
  auto* shape = new btStaticPlaneShape(btVector3(0, 1, 0), 1);
  auto* motionState =
      new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), btVector3(0, -10, 0)));
  const btRigidBody::btRigidBodyConstructionInfo info(0, motionState, shape, btVector3(0, 0, 0));
  return new btRigidBody(info);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  broadphase = new btDbvtBroadphase();
  collisionConfiguration = new btDefaultCollisionConfiguration();
  dispatcher = new btCollisionDispatcher(collisionConfiguration);
  btGImpactCollisionAlgorithm::registerAlgorithm(dispatcher);
  solver = new btSequentialImpulseConstraintSolver();
  dynamicsWorld =
      new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
  dynamicsWorld->setGravity(btVector3(0, -9.81f, 0));

  groundBody = createGroundBody();
  dynamicsWorld->addRigidBody(groundBody);

  debugDrawer = new scene::GLDebugDrawer(debugShader);
  debugDrawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
  dynamicsWorld->setDebugDrawer(debugDrawer);
}

// Bodies that others made and still keep in the world (the terrain's, released after the
// world) are let go by Bullet's own world destructor; their owners delete them.
PhysicsWorld::~PhysicsWorld() {
  deleteBody(this, groundBody);
  groundBody = nullptr;
  dynamicsWorld->setDebugDrawer(nullptr);
  delete debugDrawer;
  delete dynamicsWorld;
  delete solver;
  delete dispatcher;
  delete collisionConfiguration;
  delete broadphase;
}

float PhysicsWorld::advanceSimulation(float deltaSeconds) {
  const float advanced = takeFixedStep(timeAccumulator, fixedTimeStep, deltaSeconds);
  if (advanced > 0.0f) {
    dynamicsWorld->stepSimulation(fixedTimeStep, kMaximumSubSteps, 1.0f / 60.0f);
  }
  return advanced;
}

void deleteBody(PhysicsWorld* world, btRigidBody* body) {
  if (world != nullptr) world->dynamicsWorld->removeRigidBody(body);
  delete body->getMotionState();
  delete body->getCollisionShape();
  delete body;
}

}  // namespace hofwelt

ContactCallback contactCallback;

ContactCallback::ContactCallback(bool* foundFlag) : foundFlag(foundFlag) {}

btScalar ContactCallback::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int,
                                          int, const btCollisionObjectWrapper*, int, int) {
  // The callback exists from program start, before the farmer gives it the flag.
  if (foundFlag != nullptr) *foundFlag = true;
  return 0;
}
