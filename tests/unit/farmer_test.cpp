// The farmer: mouse turning, walking and camera maths over plain values, and the player's
// capsule in a real Bullet world with a real meadow and a real cow, driven through its
// update with scripted input.
#include "world/Farmer.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainLoop.h"
#include "render/Particles.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "tests/support/Near.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/FarmerMotion.h"
#include "world/StartPlaces.h"
#include "world/Terrain.h"
#include "world/WaterJet.h"

namespace hofwelt::scene {
namespace {

using test::isNear;

glm::vec3 transformPoint(const glm::mat4& matrix, const glm::vec3& point) {
  const glm::vec4 result = matrix * glm::vec4(point, 1.0f);
  return glm::vec3(result) / result.w;
}

TEST(FarmerMotionTest, ViewDirectionFromYawAndPitch) {
  const float half = glm::half_pi<float>();
  const struct {
    ViewAngles angles;
    glm::vec3 direction;
  } cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
      {{half, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {{3.14f, 0.0f}, {std::sin(3.14f), 0.0f, -1.0f}},  // the start: almost along -z
      {{0.0f, half}, {0.0f, 1.0f, 0.0f}},
      {{glm::pi<float>(), glm::quarter_pi<float>()}, {0.0f, 0.7071068f, -0.7071068f}},
      {{0.0f, 2.0f}, {0.0f, std::sin(2.0f), std::cos(2.0f)}},  // over the vertical
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.angles.yaw << " pitch " << c.angles.pitch);
    EXPECT_TRUE(isNear(viewDirection(c.angles), c.direction));
  }
}

TEST(FarmerMotionTest, CursorTurnsByItsOffsetFromTheIntegerCentre) {
  EXPECT_EQ(cursorCentre({801, 601}), glm::ivec2(400, 300));

  // Right and down of the centre: the view turns right (yaw falls) and down.
  const glm::vec2 rightAndDown = cursorLookOffset({410.5, 320.0}, {801, 601});
  EXPECT_EQ(rightAndDown, glm::vec2(-10.5f, -20.0f));
  const ViewAngles turned = turnedBy({3.14f, 0.0f}, rightAndDown, 0.005f);
  EXPECT_FLOAT_EQ(turned.yaw, 3.14f - 0.0525f);
  EXPECT_FLOAT_EQ(turned.pitch, -0.1f);

  const ViewAngles still =
      turnedBy({1.0f, 0.5f}, cursorLookOffset({400.0, 300.0}, {801, 601}), 0.005f);
  EXPECT_EQ(still.yaw, 1.0f);
  EXPECT_EQ(still.pitch, 0.5f);

  const ViewAngles overhead =
      turnedBy({0.0f, 1.5f}, cursorLookOffset({400.0, 0.0}, {800, 800}), 0.005f);
  EXPECT_FLOAT_EQ(overhead.pitch, 3.5f) << "pitch is not limited";
}

TEST(FarmerMotionTest, WalkVectorFromHeldKeys) {
  const glm::vec3 forward(0.0f, 0.0f, -3.0f);  // rows need not be unit length
  const glm::vec3 strafe(2.0f, 0.0f, 0.0f);
  const struct {
    WalkKeys keys;
    glm::vec3 walk;
  } cases[] = {
      {{}, {0.0f, 0.0f, 0.0f}},
      {{true, false, false, false}, {0.0f, 0.0f, -0.2f}},
      {{false, true, false, false}, {0.0f, 0.0f, 0.2f}},
      {{false, false, true, false}, {0.2f, 0.0f, 0.0f}},
      {{false, false, false, true}, {-0.2f, 0.0f, 0.0f}},
      {{true, true, false, false}, {0.0f, 0.0f, 0.0f}},
      {{false, false, true, true}, {0.0f, 0.0f, 0.0f}},
      {{true, false, true, false}, {0.2f, 0.0f, -0.2f}},  // 0.283 long, not shortened
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W " << c.keys.forward << " S " << c.keys.back << " A "
                                    << c.keys.left << " D " << c.keys.right);
    EXPECT_TRUE(isNear(walkVector(c.keys, forward, strafe), c.walk));
  }
}

// What the farmer sees: 45 read as radians makes the view's half height 22.5 radians,
// which looks like 0.51 radians (about 29 degrees); the width is 4/3 of the height; the
// view reaches from 0.1 to 100 units ahead.
TEST(FarmerMotionTest, ProjectionShowsTheFrustumOfFortyFiveReadAsRadiansAtFourThirds) {
  const glm::mat4 projection = perspectiveProjection(45.0f);
  const float top = std::tan(22.5f);  // half the view's height, one unit ahead
  struct Case {
    const char* where;
    glm::vec3 eyeSpace;
    int axis;  // the device coordinate that lies on the frustum's side
    float device;
  };
  const Case cases[] = {
      {"near plane", {0.0f, 0.0f, -0.1f}, 2, -1.0f},
      {"far plane", {0.0f, 0.0f, -100.0f}, 2, 1.0f},
      {"top edge ten units ahead", {0.0f, 10.0f * top, -10.0f}, 1, 1.0f},
      {"bottom edge", {0.0f, -3.0f * top, -3.0f}, 1, -1.0f},
      {"right edge", {10.0f * top * 4.0f / 3.0f, 0.0f, -10.0f}, 0, 1.0f},
      {"left edge", {-50.0f * top * 4.0f / 3.0f, 0.0f, -50.0f}, 0, -1.0f},
  };
  for (const Case& c : cases) {
    const glm::vec4 clip = projection * glm::vec4(c.eyeSpace, 1.0f);
    ASSERT_GT(clip.w, 0.0f) << c.where << " lies ahead of the eye";
    EXPECT_NEAR(clip[c.axis] / clip.w, c.device, 1e-4f) << c.where;
  }
  EXPECT_LT((projection * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)).w, 0.0f) << "behind the eye";
}

TEST(FarmerMotionTest, ViewLooksAlongTheDirectionWithRightAndUpKeptLevel) {
  const glm::vec3 eye(1.0f, 2.0f, 3.0f);
  const ViewAngles cases[] = {{3.14f, 0.0f}, {0.7f, 0.3f}, {-2.0f, -0.6f}};
  for (const ViewAngles& angles : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << angles.yaw << " pitch " << angles.pitch);
    const glm::vec3 direction = viewDirection(angles);
    const glm::mat4 view = lookAlong(eye, direction, angles.yaw);
    EXPECT_TRUE(isNear(transformPoint(view, eye), glm::vec3(0.0f)));
    EXPECT_TRUE(isNear(transformPoint(view, eye + direction), {0.0f, 0.0f, -1.0f}, 1e-3f));
    // Right is horizontal and a quarter turn clockwise from the view, seen from above.
    const glm::vec3 right = cameraRight(angles.yaw);
    EXPECT_EQ(right.y, 0.0f);
    EXPECT_TRUE(isNear(transformPoint(view, eye + right), {1.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_GT(cameraUp(angles.yaw, direction).y, 0.0f);
  }
}

// A farmer in a fresh world whose ground plane lies at y = -9, next to a real cow.
class FarmerTest : public test::WorldTest {
 protected:
  static constexpr float groundHeight = -9.0f;
  static constexpr float eyeAboveGround = 1.05f;

  void SetUp() override {
    WorldTest::SetUp();
    for (const char* name : {"particleShader.vert", "particleShader.frag"}) {
      std::filesystem::copy_file(std::filesystem::path(HOFWELT_DATA_DIR) / name, name);
    }
    waterJet = nullptr;  // Space is never held here
  }

  void TearDown() override {
    farmer = nullptr;
    player.reset();
    mirla.reset();
    meadow.reset();
    WorldTest::TearDown();
  }

  Farmer& makeFarmer(const glm::vec3& start, btRigidBody* cowBody = nullptr) {
    player = std::make_unique<Farmer>(start, cowBody);
    farmer = player.get();
    return *player;
  }

  Cow& makeCow(const glm::vec3& centre) {
    test::writeCowModels();
    mirla = std::make_unique<Cow>(glm::translate(glm::mat4(1.0f), centre));
    return *mirla;
  }

  void simulate(int steps) {
    for (int step = 0; step < steps; ++step) physicsWorld->advanceSimulation(kFrameSeconds);
  }

  // The farmer's part of a game frame with the given input: its update, then the physics
  // step that moves it.
  void playFrame(const FarmerInput& input) {
    player->inputSource = [input] { return input; };
    player->update(kFrameSeconds);
    simulate(1);
  }

  // Whether the frame loop's win test prints the win line now.
  static bool winLinePrinted() {
    testing::internal::CaptureStdout();
    runWinTest();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.empty() || printed == "Mirla wurde gefunden!!! - Spiel gewonnen.\n")
        << printed;
    return !printed.empty();
  }

  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr FarmerInput kHoldingW{{true, false, false, false}, {0.0f, 0.0f}, false};

  glm::vec3 ghostOrigin() const {
    return toGlm(player->ghostObject->getWorldTransform().getOrigin());
  }

  glm::vec3 ghostRow(int row) const {
    return toGlm(player->ghostObject->getWorldTransform().getBasis().getRow(row));
  }

  std::unique_ptr<Farmer> player;
  std::unique_ptr<Cow> mirla;
  std::unique_ptr<Terrain> meadow;
};

// The body joins the world where the farmer starts and leaves it with him, so the world
// never reaches into a released controller.
TEST_F(FarmerTest, BodyJoinsTheWorldAtTheStartAndLeavesItWithTheFarmer) {
  const int objectsBefore = physicsWorld->dynamicsWorld->getNumCollisionObjects();
  makeFarmer(kFarmerStart);
  EXPECT_TRUE(isNear(ghostOrigin(), kFarmerStart));
  EXPECT_EQ(physicsWorld->dynamicsWorld->getNumCollisionObjects(), objectsBefore + 1);

  player.reset();
  farmer = nullptr;
  EXPECT_EQ(physicsWorld->dynamicsWorld->getNumCollisionObjects(), objectsBefore);
  simulate(2);
}

// A hidden window never has input focus, like a game window the player has left: the
// pointer resting away from the centre must not keep turning the view frame after frame.
TEST_F(FarmerTest, WithoutFocusAPointerAwayFromTheCentreDoesNotTurnTheView) {
  Farmer& farmerRef = makeFarmer({0.0f, 0.0f, 0.0f});
  glm::ivec2 windowPosition(0);
  glfwGetWindowPos(window, &windowPosition.x, &windowPosition.y);
  glm::dvec2 cursor(0.0);
  glfwGetCursorPos(window, &cursor.x, &cursor.y);
  const glm::ivec2 wanted(300, 460);  // 100 left of the centre, 60 below it
  glfwSetWindowPos(window, windowPosition.x + static_cast<int>(cursor.x) - wanted.x,
                   windowPosition.y + static_cast<int>(cursor.y) - wanted.y);
  glfwGetCursorPos(window, &cursor.x, &cursor.y);
  ASSERT_EQ(glm::ivec2(cursor), wanted);
  ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_FALSE);

  for (int frame = 0; frame < 3; ++frame) farmerRef.update(0.016f);

  glfwSetWindowPos(window, windowPosition.x, windowPosition.y);
  EXPECT_FLOAT_EQ(farmerRef.yaw, kFarmerStartView.yaw);
  EXPECT_FLOAT_EQ(farmerRef.pitch, kFarmerStartView.pitch);
  EXPECT_TRUE(isNear(farmerRef.direction, viewDirection(kFarmerStartView)));
}

TEST_F(FarmerTest, UpdateLeavesThisFramesYawInTheBodyForTheNextFramesWalk) {
  Farmer& farmerRef = makeFarmer({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(isNear(ghostRow(2), {0.0f, 0.0f, 1.0f}));  // what the first frame walks along
  EXPECT_TRUE(isNear(ghostRow(0), {1.0f, 0.0f, 0.0f}));

  for (float startYaw : {kFarmerStartView.yaw, 0.8f, -2.5f}) {
    farmerRef.yaw = startYaw;
    farmerRef.update(0.016f);
    const float yaw = farmerRef.yaw;
    SCOPED_TRACE(testing::Message() << "yaw " << yaw);
    EXPECT_TRUE(isNear(ghostRow(2), {std::sin(yaw), 0.0f, std::cos(yaw)}));
    EXPECT_TRUE(isNear(ghostRow(0), {std::cos(yaw), 0.0f, -std::sin(yaw)}));
  }
}

// Holding Space: the water leaves the farmer's eye along his view, and the camera sits at
// that eye looking the same way.
TEST_F(FarmerTest, SprayLeavesTheEyeAlongTheView) {
  WaterJet jet(nullptr, nullptr, physicsWorld);  // nothing lies within its reach here
  waterJet = &jet;
  const glm::vec3 eye(2.0f, 3.0f, 4.0f);
  Farmer& farmerRef = makeFarmer(eye);
  farmerRef.yaw = 0.7f;
  farmerRef.pitch = 0.3f;
  FarmerInput holdingSpace;
  holdingSpace.spray = true;
  farmerRef.inputSource = [holdingSpace] { return holdingSpace; };

  farmerRef.update(0.02f);
  ASSERT_EQ(farmerRef.spraying, 1);
  farmerRef.particles->spawn();  // as the renderer does in a spraying frame

  const glm::vec3 view = viewDirection({0.7f, 0.3f});
  int spawned = 0;
  for (const Particle& particle : particlesContainer) {
    if (particle.life <= 0.0f) continue;
    ++spawned;
    EXPECT_TRUE(isNear(particle.position, eye));
    EXPECT_GT(glm::dot(glm::normalize(particle.speed), view), 0.99f);
  }
  EXPECT_GT(spawned, 0);
  EXPECT_TRUE(isNear(transformPoint(currentViewMatrix(), eye), glm::vec3(0.0f)));
  EXPECT_TRUE(isNear(transformPoint(currentViewMatrix(), eye + view), {0.0f, 0.0f, -1.0f}, 1e-3f));
  waterJet = nullptr;
}

// Dropped above the meadow, the farmer comes to stand on it, his eye half the capsule's
// height above the grass.
TEST_F(FarmerTest, StandsOnTheMeadow) {
  test::writeFlatHeightmap(20, 20);  // a flat meadow lies at y = 0
  meadow = std::make_unique<Terrain>();
  Farmer& farmerRef = makeFarmer({0.0f, 3.0f, 0.0f});
  for (int frame = 0; frame < 120; ++frame) playFrame(FarmerInput{});
  EXPECT_NEAR(ghostOrigin().y, eyeAboveGround, 0.05f);
  EXPECT_TRUE(farmerRef.controller->onGround());
}

TEST_F(FarmerTest, FallsOntoTheGroundAndStaysThere) {
  Farmer& farmerRef = makeFarmer({0.0f, 1.0f, 0.0f});
  simulate(120);
  EXPECT_NEAR(ghostOrigin().y, groundHeight + eyeAboveGround, 0.05f);
  simulate(60);
  EXPECT_NEAR(ghostOrigin().y, groundHeight + eyeAboveGround, 0.05f);
  EXPECT_TRUE(farmerRef.controller->onGround());
}

TEST_F(FarmerTest, StopsAtADynamicBodyTallerThanAStepAndTheWinTestSeesTheContact) {
  btBoxShape pillarShape(btVector3(0.5f, 1.5f, 0.5f));
  btVector3 inertia(0, 0, 0);
  pillarShape.calculateLocalInertia(20.0f, inertia);
  btDefaultMotionState pillarMotion(
      btTransform(btQuaternion::getIdentity(), btVector3(0.0f, groundHeight + 1.5f, 0.0f)));
  btRigidBody pillar(
      btRigidBody::btRigidBodyConstructionInfo(20.0f, &pillarMotion, &pillarShape, inertia));
  physicsWorld->dynamicsWorld->addRigidBody(&pillar);
  Farmer& farmerRef = makeFarmer({0.0f, groundHeight + eyeAboveGround, 5.0f}, &pillar);
  farmerRef.yaw = glm::pi<float>();  // facing the pillar

  for (int frame = 0; frame < 60; ++frame) playFrame(kHoldingW);  // past it twice over

  const float gap = ghostOrigin().z - pillar.getCenterOfMassPosition().z();
  EXPECT_NEAR(gap, 1.5f, 0.1f) << "capsule radius plus half the pillar";
  EXPECT_TRUE(winLinePrinted());
  EXPECT_FALSE(cowFound) << "the win test clears the flag it reads";
  EXPECT_TRUE(winLinePrinted()) << "printed again in every frame they touch";
  physicsWorld->dynamicsWorld->removeRigidBody(&pillar);
}

// Mirla is exactly one step high, so the farmer climbs over her rather than stopping; the
// win test, run between steps as the main loop runs it, sees them touch on the way.
TEST_F(FarmerTest, WalkingIntoMirlaIsSeenByTheWinTest) {
  Cow& cowRef = makeCow({0.0f, groundHeight + 0.5f, 0.0f});
  Farmer& farmerRef = makeFarmer({0.0f, groundHeight + eyeAboveGround, 5.0f}, cowRef.body);
  farmerRef.yaw = glm::pi<float>();  // facing her
  for (int frame = 0; frame < 30; ++frame) playFrame(FarmerInput{});
  ASSERT_FALSE(winLinePrinted()) << "five units apart";

  int frame = 0;
  while (frame < 30 && !winLinePrinted()) {
    playFrame(kHoldingW);
    ++frame;
  }
  EXPECT_LT(frame, 30);
  EXPECT_GT(ghostOrigin().z, 1.0f) << "seen as he reaches her, not only once on top of her";
}

}  // namespace
}  // namespace hofwelt::scene
