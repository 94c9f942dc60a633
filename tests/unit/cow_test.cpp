/*
 * Checks the cow at two levels. The first tests call the plain motion functions for wandering,
 * tail swing and fading with state held in local variables, so no world is needed. The CowTest
 * fixture then builds a real cow in a physics world and checks that her update, draw and
 * hitByWater apply those same rules to her body, meshes and alpha masks. The wander counter and
 * the tail's angle and direction live outside the cow object, and building a cow resets them.
 */
#include "world/Cow.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "render/AlphaMask.h"
#include "render/Mesh.h"
#include "render/ModelFile.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "tests/support/Near.h"
#include "world/CowMotion.h"
#include "world/PhysicsWorld.h"

namespace hofwelt {
namespace {

using test::isNear;

// Quaternions are passed here as x, y, z, w, so this is the identity rotation.
const glm::vec4 kUnrotated(0, 0, 0, 1);
// The push is (0.5, 0, 0, 1) scaled to length one with w included: its length is sqrt(0.25 + 1),
// which leaves about 0.447 for x and 0.894 for w.
const float kPush = 0.5f / std::sqrt(1.25f);

// A wanderer that has already had her first update.
struct Wanderer {
  bool started = true;
  int counter = 0;

  // wanderStep changes both fields through references, so successive calls on one Wanderer
  // continue the same walk.
  WanderStep step(const glm::vec3& velocity, const glm::vec4& orientation = kUnrotated) {
    return wanderStep(started, counter, velocity, orientation);
  }
};

TEST(CowWander, TheFirstStepOnlyStartsTheWandering) {
  bool started = false;
  int counter = 0;
  const WanderStep first = wanderStep(started, counter, glm::vec3(0), kUnrotated);
  EXPECT_FALSE(first.moves);
  EXPECT_TRUE(started);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(wanderStep(started, counter, glm::vec3(0), kUnrotated).moves);
}

TEST(CowWander, OnlyASlowCowIsPushedAndARunawayIsStopped) {
  struct Case {
    glm::vec3 velocity;
    bool moves;
    glm::vec3 result;
  };
  const Case cases[] = {
      {{0, 0, 0}, true, {kPush, 0, 0}},
      {{0.09f, 0.05f, -0.3f}, true, {0.09f + kPush, 0.05f, -0.3f}},
      {{0.1f, 0, 0}, false, {}},
      {{0, 0.1f, 0}, false, {}},
      {{0, 0, 0.2f}, false, {}},
      {{-0.9f, -0.5f, 0}, true, {-0.9f + kPush, -0.5f, 0}},
      {{0, -3, 0}, true, {0, 0, 0}},
      {{0, 0, -1.5f}, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Wanderer cow;
    const WanderStep step = cow.step(c.velocity);
    EXPECT_EQ(step.moves, c.moves) << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
    // Only a step that moves her advances the counter, so fast steps do not bring the next spin
    // closer.
    EXPECT_EQ(cow.counter, c.moves ? 1 : 0);
    if (c.moves) {
      EXPECT_TRUE(isNear(step.linearVelocity, c.result));
    }
    EXPECT_FALSE(step.spins);
  }
}

TEST(CowWander, EveryEleventhEligibleStepSpinsInsteadOfPushing) {
  Wanderer cow;
  std::vector<int> spins;
  for (int eligible = 1; eligible <= 33; ++eligible) {
    EXPECT_FALSE(cow.step(glm::vec3(0.5f, 0, 0)).moves);  // fast steps do not count
    // At 0.01 she is under the limit, so this is the one call per round that counts.
    const WanderStep step = cow.step(glm::vec3(0.01f, 0, 0));
    if (!step.spins) continue;
    spins.push_back(eligible);
    EXPECT_TRUE(isNear(step.angularVelocity, glm::vec3(0, 3, 0)));
    // A spin leaves the linear velocity as it was; with a push, x would be about 0.457.
    EXPECT_TRUE(isNear(step.linearVelocity, glm::vec3(0.01f, 0, 0)));
  }
  EXPECT_EQ(spins, (std::vector<int>{11, 22, 33}));
  EXPECT_EQ(spinRate(), 3.0f);
}

TEST(CowWander, ASpinningRunawayIsStoppedToo) {
  Wanderer cow;
  // Ten eligible steps are already counted, so the next one is the eleventh and spins.
  cow.counter = 10;
  const WanderStep step = cow.step(glm::vec3(0, -2, 0));
  EXPECT_TRUE(step.spins);
  EXPECT_EQ(step.linearVelocity, glm::vec3(0));
}

TEST(CowWander, ThePushFollowsHerHeading) {
  const glm::vec4 unrotated = pushDirection(kUnrotated);
  EXPECT_TRUE(isNear(glm::vec3(unrotated), glm::vec3(kPush, 0, 0)));
  EXPECT_NEAR(unrotated.w, 1.0f / std::sqrt(1.25f), 1e-6f);

  // A quarter turn about y takes her head from +x to -z.
  const float half = std::sqrt(0.5f);
  // A quarter turn has the half angle of 45 degrees, so y = sin 45 and w = cos 45, both about
  // 0.707.
  const glm::vec4 turned = pushDirection(glm::vec4(0, half, 0, half));
  EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
  EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
  // The bound lies beyond the 0.447 of the unrotated push, so the length of the push is not the
  // same for every heading.
  EXPECT_LT(turned.z, -0.5f);
}

// Each update moves the tail by 0.01, and it turns round one step past half a radian. From 0 it
// takes 51 updates to -0.51, 102 to +0.51 and 51 back to 0, which makes 204.
TEST(CowTail, SwingsBetweenAboutPlusAndMinusHalfARadianEvery204Updates) {
  float angle = 0.0f;
  int direction = -1;
  std::vector<float> angles;
  for (int update = 1; update <= 3 * 204; ++update) {
    swingTail(angle, direction);
    angles.push_back(angle);
  }
  EXPECT_NEAR(angles[0], -0.01f, 1e-6f);
  EXPECT_NEAR(angles[49], -0.50f, 1e-5f);
  EXPECT_NEAR(angles[50], -0.51f, 1e-5f);
  EXPECT_NEAR(angles[51], -0.50f, 1e-5f);
  EXPECT_NEAR(angles[152], 0.51f, 1e-5f);
  // Compares each angle with the one a full period later. The tolerance is wider than above
  // because rounding adds up over hundreds of additions of 0.01.
  for (std::size_t update = 0; update + 204 < angles.size(); ++update) {
    EXPECT_NEAR(angles[update + 204], angles[update], 1e-4f) << update;
    EXPECT_LE(std::abs(angles[update]), 0.5101f);
  }
}

TEST(CowTail, TurnsAboutItsRootInTheBodysFrame) {
  const glm::mat4 model =
      glm::rotate(glm::translate(glm::mat4(1), glm::vec3(10, 1, 4)), 0.7f, glm::vec3(0, 1, 0));
  // The root is given in the body's own coordinates. Its w of 1 lets the model's translation act
  // on it, and the offset added for the tip has w = 0 so that the sum is still a point.
  const glm::vec4 root(-0.56772f, 0.32638f, -0.01316f, 1);
  const glm::vec4 tip = root + glm::vec4(-0.4f, -0.2f, 0, 0);
  EXPECT_EQ(tailPose(model, 0.0f), model);
  const glm::mat4 swung = tailPose(model, 0.5f);
  EXPECT_TRUE(isNear(glm::vec3(swung * root), glm::vec3(model * root)));
  // Undoing the model matrix removes her place and heading, so that only the swing itself is left
  // to compare.
  const glm::vec3 tipInBody = glm::vec3(glm::inverse(model) * swung * tip);
  EXPECT_NEAR(tipInBody.x, tip.x, 1e-5f);  // the swing keeps to the body's y-z plane
  EXPECT_NEAR(glm::length(tipInBody - glm::vec3(root)), glm::length(glm::vec3(tip - root)), 1e-5f);
  // Guards against a pose that ignores the angle. The tip hangs 0.2 below the root, so half a
  // radian moves it by 2 * 0.2 * sin(0.25), about 0.099.
  EXPECT_GT(glm::length(tipInBody - glm::vec3(tip)), 0.05f);
}

TEST(CowFade, AStartedFadeRunsDownInStepsOf40AndStaysAtZero) {
  std::vector<int> sequence;
  // Starts at 254 because 255 means that no fade has begun and stays as it is. The step from 14
  // would reach -26 and is held at 0.
  for (int opacity = 254; sequence.size() < 9;) {
    opacity = fadedOpacity(opacity);
    sequence.push_back(opacity);
  }
  EXPECT_EQ(sequence, (std::vector<int>{214, 174, 134, 94, 54, 14, 0, 0, 0}));
  EXPECT_EQ(fadedOpacity(255), 255);
}

// Gives each test a physics world and the cow's model files, but leaves building the cow to the
// test, so that a test can first change the shared state or the files.
class CowTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    test::writeCowModels();
  }

  void TearDown() override {
    // The cow goes before the world, because deleting her takes her body out of it. For a test
    // that built none the pointer is null and the delete does nothing.
    delete cow;
    WorldTest::TearDown();
  }

  void buildCow() { cow = new scene::Cow(glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 4))); }

  glm::vec3 velocity() const {
    const btVector3 v = cow->body->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
  }

  // Reads back the alpha of one texel, row 250 and column 125, from the mask's RGBA pixels. With a
  // width of 500 that is byte 4 * 125125 + 3. An empty read gives -1, which no real alpha can
  // equal.
  static int maskAlpha(const AlphaMask& mask) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = test::readTextureRgba(mask.texture, width, height);
    // EXPECT rather than ASSERT, since a fatal GoogleTest assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(width, 500);
    return pixels.empty() ? -1 : pixels[4 * (250 * width + 125) + 3];
  }

  scene::Cow* cow = nullptr;
};

TEST_F(CowTest, StandsAsATwentyKiloBoxWhereHerModelMatrixPutsHer) {
  // Values a former cow could have left behind; the constructor has to replace all three.
  scene::wanderCounter = 7;
  scene::tailAngle = 0.3f;
  scene::tailSwingDirection = 1;
  buildCow();
  EXPECT_EQ(scene::wanderCounter, 0);
  EXPECT_EQ(scene::tailAngle, 0.0f);
  EXPECT_EQ(scene::tailSwingDirection, -1);
  EXPECT_EQ(cow->opacity, 255);
  EXPECT_FALSE(cow->wanderStarted);
  EXPECT_EQ(cow->shader, maskShader);

  EXPECT_TRUE(cow->body->isInWorld());
  EXPECT_EQ(cow->body->getWorldTransform().getOrigin(), btVector3(10, 1, 4));
  EXPECT_FLOAT_EQ(cow->body->getInvMass(), 1.0f / 20.0f);
  EXPECT_TRUE(cow->body->getCollisionFlags() & btCollisionObject::CF_CHARACTER_OBJECT);
  EXPECT_TRUE(cow->body->getCollisionFlags() & btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
  // The corners lie half a unit from her centre on every axis: 10 - 0.5, 1 - 0.5 and 4 - 0.5 for
  // the first, and the sums for the last.
  EXPECT_EQ(cow->cullingCorners[0], glm::vec4(9.5f, 0.5f, 3.5f, 1));
  EXPECT_EQ(cow->cullingCorners[7], glm::vec4(10.5f, 1.5f, 4.5f, 1));

  EXPECT_EQ(cow->bodyMesh->indexCount, 36);
  EXPECT_EQ(cow->bodyMesh->body, cow->body);
  EXPECT_FLOAT_EQ(cow->bodyMesh->shininess, 0.001f);
  EXPECT_FLOAT_EQ(cow->tailMesh->shininess, 0.5f);
  ASSERT_NE(cow->bodyMesh->alphaMask, nullptr);
  ASSERT_NE(cow->tailMesh->alphaMask, nullptr);
  // Body and tail each need a mask of their own.
  EXPECT_NE(cow->bodyMesh->alphaMask, cow->tailMesh->alphaMask);
}

TEST_F(CowTest, WandersFromHerSecondUpdateAndHerMeshesFollowTheBody) {
  buildCow();
  // The first update only starts the wandering; the push comes with the second.
  cow->update(0.016f);
  EXPECT_TRUE(isNear(velocity(), glm::vec3(0)));
  cow->update(0.016f);
  EXPECT_TRUE(isNear(velocity(), glm::vec3(kPush, 0, 0)));
  EXPECT_TRUE(cow->body->isActive());

  cow->body->setLinearVelocity(btVector3(0, -3, 0));
  cow->update(0.016f);
  EXPECT_TRUE(isNear(velocity(), glm::vec3(0)));

  cow->body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-3, 2, 7)));
  // In Bullet, setting a body's transform does not touch its motion state, so both are moved by
  // hand to keep them in agreement.
  cow->body->getMotionState()->setWorldTransform(cow->body->getWorldTransform());
  cow->update(0.016f);
  const glm::mat4 bodyModel = glm::translate(glm::mat4(1.0f), glm::vec3(-3, 2, 7));
  EXPECT_EQ(cow->bodyMesh->model, bodyModel);
  // This is the fourth update, and each one, the first included, swung the tail by -0.01.
  EXPECT_EQ(cow->tailMesh->model, tailPose(bodyModel, -0.04f));
  EXPECT_FLOAT_EQ(scene::tailAngle, -0.04f);
  EXPECT_EQ(cow->cullingCorners[0], glm::vec4(-3.5f, 1.5f, 6.5f, 1));
}

TEST_F(CowTest, WaterFadesHerOutOverSevenDrawnFramesForGood) {
  buildCow();
  cow->draw();
  EXPECT_EQ(cow->opacity, 255);
  EXPECT_EQ(maskAlpha(*cow->bodyMesh->alphaMask), 255);

  // Lowers 255 to 254, the step that lets the fade begin, since an opacity of 255 is left alone by
  // drawing.
  cow->hitByWater();
  EXPECT_EQ(cow->opacity, 254);
  std::vector<int> drawn;
  for (int frame = 0; frame < 8; ++frame) {
    cow->draw();
    drawn.push_back(cow->opacity);
    // Hitting her again during the fade must neither restart it nor speed it up: 214 is still
    // followed by 174.
    cow->hitByWater();
  }
  EXPECT_EQ(drawn, (std::vector<int>{214, 174, 134, 94, 54, 14, 0, 0}));
  EXPECT_EQ(maskAlpha(*cow->bodyMesh->alphaMask), 0);
  EXPECT_EQ(maskAlpha(*cow->tailMesh->alphaMask), 0);
}

TEST_F(CowTest, LeavesTheWorldWhenDeleted) {
  buildCow();
  const int objects = physicsWorld->dynamicsWorld->getNumCollisionObjects();
  delete cow;
  // TearDown deletes this pointer again, so it has to be null by then.
  cow = nullptr;
  EXPECT_EQ(physicsWorld->dynamicsWorld->getNumCollisionObjects(), objects - 1);
}

// Unreadable files and files without triangles end in different messages. The expected texts are
// regular expressions, hence the escaped dots.
TEST_F(CowTest, UnusableModelsEndTheGameNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"missing body", [] { std::filesystem::remove("Objects/cow_body.obj"); },
       "Could not load model: Objects/cow_body\\.obj"},
      {"missing tail", [] { std::filesystem::remove("Objects/cow_tail.obj"); },
       "Could not load model: Objects/cow_tail\\.obj"},
      {"points only",
       [] { test::writeTextFile("Objects/cow_body.obj", "v 0 0 0\nv 1 0 0\np 1 2\n"); },
       "Model holds no triangle mesh: Objects/cow_body\\.obj"},
      {"lines only",
       [] { test::writeTextFile("Objects/cow_tail.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 3\n"); },
       "Model holds no triangle mesh: Objects/cow_tail\\.obj"},
  };
  for (const Case& c : cases) {
    // Restores both files, as the case before has removed or overwritten one of them.
    test::writeCowModels();
    c.prepare();
    // The exit happens in a child process, so the test itself runs on to the next case and its own
    // cow pointer stays null.
    EXPECT_EXIT(buildCow(), testing::ExitedWithCode(1), c.message) << c.name;
  }
}

}  // namespace
}  // namespace hofwelt
