/*
 * Checks the Bullet world on a fixture that rebuilds it for each test, working on the shared
 * globals physicsWorld, groundBody, contactCallback and cowFound. The first group feeds frame
 * times to advanceSimulation and counts Bullet's own ticks, so the time collected, the steps taken
 * and the time reported can be compared. The second group never steps the world: it puts a ghost
 * capsule and a box where they do or do not meet, then asks contactPairTest whether the win flag
 * goes up. Objects a test adds itself must leave the world before they are destroyed.
 */
#include "world/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "world/GLDebugDrawer.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

using test::WorldTest;

// Bullet calls this after each internal step. The user info is the pointer given to
// setInternalTickCallback, so that pointer must lead to an int.
void countStep(btDynamicsWorld* world, btScalar) {
  ++*static_cast<int*>(world->getWorldUserInfo());
}

// Counts the simulation steps Bullet really takes.
class PhysicsWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    physicsWorld->dynamicsWorld->setInternalTickCallback(countStep, &steps);
  }

  // Torn down as the game does: the world goes before the terrain.
  void TearDown() override {
    WorldTest::TearDown();
    delete terrain;
  }

  // The steps Bullet took in a frame of `deltaSeconds`; the world time the frame
  // reports having advanced must be those steps.
  int stepsOf(float deltaSeconds) {
    // The difference is taken because steps runs on through the whole test. With no step or one,
    // the product is exactly 0 or fixedTimeStep, so floats can be compared for equality.
    const int before = steps;
    const float advanced = physicsWorld->advanceSimulation(deltaSeconds);
    EXPECT_EQ(advanced, static_cast<float>(steps - before) * physicsWorld->fixedTimeStep);
    return steps - before;
  }

  int steps = 0;
  scene::Terrain* terrain = nullptr;
};

float rayHeight(const btVector3& from, const btVector3& to) {
  btCollisionWorld::ClosestRayResultCallback hit(from, to);
  physicsWorld->dynamicsWorld->rayTest(from, to, hit);
  EXPECT_TRUE(hit.hasHit());
  return hit.m_hitPointWorld.y();
}

TEST_F(PhysicsWorldTest, BuildsAFallingWorldWithItsGroundAndDrawer) {
  EXPECT_EQ(physicsWorld->dynamicsWorld->getGravity(), btVector3(0, -9.81f, 0));
  EXPECT_EQ(physicsWorld->fixedTimeStep, 1.0f / 60.0f);
  EXPECT_EQ(physicsWorld->timeAccumulator, 0.0f);
  ASSERT_NE(groundBody, nullptr);
  EXPECT_TRUE(groundBody->isInWorld());
  // The ray falls from y 0 to -20 far from the origin and meets the ground at -9, which shows that
  // the plane reaches out there.
  EXPECT_FLOAT_EQ(rayHeight(btVector3(123, 0, -77), btVector3(123, -20, -77)), -9.0f);
  EXPECT_EQ(physicsWorld->dynamicsWorld->getDebugDrawer(), physicsWorld->debugDrawer);
  EXPECT_EQ(physicsWorld->debugDrawer->getDebugMode(), btIDebugDraw::DBG_DrawWireframe);
}

struct FrameSequence {
  const char* name;
  std::vector<float> frameTimes;
  std::vector<int> steps;  // taken in each frame
  float leftOver;          // seconds still collected after the last frame
};

class StepsPerFrame : public PhysicsWorldTest, public testing::WithParamInterface<FrameSequence> {};

// Frames run in order on one world, since time left by one counts towards the next: 0.01 s is
// short of 1/60 s, but the second 0.01 s makes 0.02 s, which pays for one step and leaves about
// 0.0033 s.
TEST_P(StepsPerFrame, AStepIsTakenOnceAWholeOneHasBeenCollected) {
  const FrameSequence& sequence = GetParam();
  for (std::size_t frame = 0; frame < sequence.frameTimes.size(); ++frame) {
    EXPECT_EQ(stepsOf(sequence.frameTimes[frame]), sequence.steps[frame]) << "frame " << frame;
  }
  EXPECT_NEAR(physicsWorld->timeAccumulator, sequence.leftOver, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, StepsPerFrame,
    testing::Values(
        FrameSequence{"ShortFramesCollectTime", {0.01f, 0.01f}, {0, 1}, 0.02f - 1.0f / 60.0f},
        FrameSequence{"AFrameOfExactlyOneStep", {1.0f / 60.0f}, {1}, 0.0f},
        FrameSequence{"NoTimeNoStep", {0.0f, 0.0f}, {0, 0}, 0.0f}),
    [](const testing::TestParamInfo<FrameSequence>& info) { return info.param.name; });

// Half a second holds 30 steps. The first frame takes one and the frames of zero length take the
// other 29, never two at once, so a long frame causes no burst of steps.
TEST_F(PhysicsWorldTest, ALongFrameIsWorkedOffOneStepPerFrame) {
  EXPECT_EQ(stepsOf(0.5f), 1);
  int framesWithAStep = 0;
  for (int frame = 0; frame < 100; ++frame) {
    const int taken = stepsOf(0.0f);
    ASSERT_LE(taken, 1);
    framesWithAStep += taken;
  }
  // Repeated subtraction of 1/60 rounds, so the last step may fall either way; for the same reason
  // the remainder may end a hair below zero.
  EXPECT_NEAR(framesWithAStep, 29, 1);
  EXPECT_LT(physicsWorld->timeAccumulator, physicsWorld->fixedTimeStep);
  EXPECT_GT(physicsWorld->timeAccumulator, -1e-5f);
}

TEST_F(PhysicsWorldTest, ABodyOffTheTerrainComesToRestOnThePlane) {
  test::writeFlatHeightmap(8, 8);
  terrain = new scene::Terrain();
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia(0, 0, 0);
  // Without the shape's inertia, Bullet would treat the zero vector as a body that cannot rotate.
  box.calculateLocalInertia(20, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(20, 3, 0)));
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(20, &motion, &box, inertia));
  physicsWorld->dynamicsWorld->addRigidBody(&body);
  // Falling from 3 to -8.5 takes about 1.5 s, so 300 frames, 5 s, leave time to settle. The centre
  // rests at -8.5: the plane at -9 plus the box's half height of 0.5.
  for (int frame = 0; frame < 300; ++frame) physicsWorld->advanceSimulation(1.0f / 60.0f);
  EXPECT_NEAR(body.getWorldTransform().getOrigin().y(), -8.5f, 0.02f);
  EXPECT_NEAR(body.getLinearVelocity().length(), 0.0f, 0.05f);
  // The world keeps only a pointer, and the body lives on this stack frame.
  physicsWorld->dynamicsWorld->removeRigidBody(&body);
}

// The farmer's ghost capsule, the cow's box and the terrain, placed by each test.
class WinTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    test::writeFlatHeightmap(20, 20);
    terrain = new scene::Terrain();
    // Set before the ghost is added, because Bullet fills a ghost's list of overlapping objects
    // through this callback.
    physicsWorld->broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(
        &ghostPairCallback);
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    // The last two arguments are the collision group and the mask of groups the ghost may pair
    // with.
    physicsWorld->dynamicsWorld->addCollisionObject(&ghost, 32, 3);
    cowBox.calculateLocalInertia(20, cowInertia);
    cowBody = new btRigidBody(
        btRigidBody::btRigidBodyConstructionInfo(20, &cowMotion, &cowBox, cowInertia));
    physicsWorld->dynamicsWorld->addRigidBody(cowBody);
    cowFound = false;
  }

  // Torn down as the game does: the world goes before the terrain.
  void TearDown() override {
    // Both objects are removed while the pair callback is still set, so the ghost's list drops its
    // entries too. The callback is a member of this fixture, so the pair cache must let go of it
    // as well.
    physicsWorld->dynamicsWorld->removeRigidBody(cowBody);
    delete cowBody;
    physicsWorld->dynamicsWorld->removeCollisionObject(&ghost);
    physicsWorld->broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    WorldTest::TearDown();
    delete terrain;
    cowFound = false;
  }

  void place(btCollisionObject& object, const btVector3& origin) {
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), origin));
    physicsWorld->dynamicsWorld->updateAabbs();
  }

  bool touches(btCollisionObject& first, btCollisionObject& second) {
    bool found = false;
    ContactCallback callback(&found);
    // Tests these two shapes directly, without a simulation step, and calls the callback only for
    // contacts found.
    physicsWorld->dynamicsWorld->contactPairTest(&first, &second, callback);
    return found;
  }

  // The callback as the farmer leaves it, over the pair the frame loop asks about.
  bool winTestRaisesTheFlag() {
    contactCallback = ContactCallback(&cowFound);
    physicsWorld->dynamicsWorld->contactPairTest(&ghost, cowBody, contactCallback);
    // Reads and clears the flag in one go, so a contact from one call cannot pass for a contact in
    // the next.
    return std::exchange(cowFound, false);
  }

  scene::Terrain* terrain = nullptr;
  btGhostPairCallback ghostPairCallback;
  // Radius 1 and a middle part of 0.1 make the capsule reach 1.05 above and below its origin.
  btCapsuleShape capsule{1.0f, 0.1f};
  btPairCachingGhostObject ghost;
  btBoxShape cowBox{btVector3(0.5f, 0.5f, 0.5f)};
  btVector3 cowInertia{0, 0, 0};
  // The body takes its starting place from here; its box spans y -0.1 to 0.9.
  btDefaultMotionState cowMotion{btTransform(btQuaternion::getIdentity(), btVector3(5, 0.4f, 5))};
  btRigidBody* cowBody = nullptr;
};

TEST_F(WinTest, TouchingTheCowRaisesTheFlagOnEveryTest) {
  place(ghost, btVector3(-5, 3, -5));
  EXPECT_FALSE(winTestRaisesTheFlag());
  // The capsule's lowest point is at 0.45, below the box's top at 0.9; at height 5 it is at 3.95,
  // well clear.
  place(ghost, btVector3(5, 1.5f, 5.5f));
  EXPECT_TRUE(winTestRaisesTheFlag());
  EXPECT_TRUE(winTestRaisesTheFlag());
  place(ghost, btVector3(5, 5, 5));
  EXPECT_FALSE(winTestRaisesTheFlag());
}

TEST_F(WinTest, TouchingOnlyTheTerrainDoesNotWin) {
  // The capsule reaches down to -0.15 here, ten units from the cow along x and z.
  place(ghost, btVector3(-5, 0.9f, -5));
  ASSERT_TRUE(touches(ghost, *terrain->body));
  EXPECT_FALSE(winTestRaisesTheFlag());
}

TEST_F(WinTest, TheCowOnTheTerrainDoesNotWin) {
  place(ghost, btVector3(-5, 5, -5));
  ASSERT_TRUE(touches(*cowBody, *terrain->body));
  EXPECT_FALSE(winTestRaisesTheFlag());
}

// Uses the position that raises the flag above, so contacts do occur, but this callback was given
// no flag to set.
TEST_F(WinTest, ACallbackWithoutAFlagIgnoresContacts) {
  place(ghost, btVector3(5, 1.5f, 5.5f));
  ContactCallback unassigned;
  physicsWorld->dynamicsWorld->contactPairTest(&ghost, cowBody, unassigned);
  EXPECT_FALSE(cowFound);
}

TEST_F(PhysicsWorldTest, TeardownReleasesTheGroundAndHandsOtherBodiesBackToTheirOwners) {
  btSphereShape sphere(1);
  auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &sphere));
  physicsWorld->dynamicsWorld->addRigidBody(body);
  delete physicsWorld;
  // Cleared so that nothing run after this test body finds a dangling pointer.
  physicsWorld = nullptr;
  EXPECT_EQ(groundBody, nullptr);
  // Reads the body after the world is gone, so it also relies on the world not having deleted it.
  EXPECT_FALSE(body->isInWorld());
  delete body;
}

}  // namespace
}  // namespace hofwelt
