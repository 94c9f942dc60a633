// The meadow keeps the farmer and Mirla: the game's own heightmap and fence in a real
// Bullet world, walked into and pushed against from every side.
#include "world/MeadowFence.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/Globals.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "world/BulletMath.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/StartPlaces.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

TEST(FenceWallsTest, FourWallsStandTheInsetInsideTheBorderAndReachFarUpAndDown) {
  // A field of 65 by 41 vertices reaches 32 units to each side along x, 20 along z.
  const std::array<FenceWall, 4> walls = fenceWalls(41, 65);
  const float innerFaces[4] = {
      walls[0].centre.x - walls[0].halfExtents.x, -(walls[1].centre.x + walls[1].halfExtents.x),
      walls[2].centre.z - walls[2].halfExtents.z, -(walls[3].centre.z + walls[3].halfExtents.z)};
  EXPECT_FLOAT_EQ(innerFaces[0], 32.0f - kFenceInset);
  EXPECT_FLOAT_EQ(innerFaces[1], 32.0f - kFenceInset);
  EXPECT_FLOAT_EQ(innerFaces[2], 20.0f - kFenceInset);
  EXPECT_FLOAT_EQ(innerFaces[3], 20.0f - kFenceInset);
  for (const FenceWall& wall : walls) {
    EXPECT_LT(wall.centre.y - wall.halfExtents.y, -10.0f) << "below the ground plane";
    EXPECT_GT(wall.centre.y + wall.halfExtents.y, 10.0f) << "far above every hill";
  }
  EXPECT_FLOAT_EQ(walls[0].halfExtents.z, 20.0f) << "the field's whole length";
  EXPECT_FLOAT_EQ(walls[2].halfExtents.x, 32.0f);
}

// The game's terrain and fence, built from the game's own data.
class MeadowTest : public test::WorldTest {
 protected:
  static constexpr float eyeAboveGround = 1.05f;

  void SetUp() override {
    WorldTest::SetUp();
    for (const char* folder : {"Textures", "Objects"}) std::filesystem::create_directory(folder);
    for (const char* name :
         {"Textures/heightmap.png", "Textures/terrain_surface.jpg", "Objects/cow_body.obj",
          "Objects/cow_tail.obj", "Textures/cow_body.jpg", "Textures/cow_tail.jpg",
          "particleShader.vert", "particleShader.frag"}) {
      std::filesystem::copy_file(std::filesystem::path(HOFWELT_DATA_DIR) / name, name);
    }
    terrain = new scene::Terrain();
    fence = std::make_unique<scene::MeadowFence>(*physicsWorld, terrain->rows, terrain->columns);
    waterJet = nullptr;
  }

  void TearDown() override {
    farmer = nullptr;
    player.reset();
    mirla.reset();
    fence.reset();
    WorldTest::TearDown();
    delete terrain;
    terrain = nullptr;
  }

  void simulate(int steps) {
    for (int step = 0; step < steps; ++step) physicsWorld->advanceSimulation(1.0f / 60.0f);
  }

  // The terrain's collision surface under (x, z).
  float groundUnder(float x, float z) {
    const btVector3 from(x, 50, z);
    const btVector3 to(x, -50, z);
    btCollisionWorld::AllHitsRayResultCallback hits(from, to);
    physicsWorld->dynamicsWorld->rayTest(from, to, hits);
    for (int hit = 0; hit < hits.m_collisionObjects.size(); ++hit) {
      if (hits.m_collisionObjects[hit] == terrain->body) return hits.m_hitPointWorld[hit].y();
    }
    return std::nanf("");
  }

  // Inside the collision grid, which reaches (size - 1) / 2 to each side.
  bool onTheMeadow(const glm::vec3& p) const {
    return std::fabs(p.x) < (terrain->columns - 1) / 2.0f &&
           std::fabs(p.z) < (terrain->rows - 1) / 2.0f && p.y > -3.0f;
  }

  std::unique_ptr<scene::MeadowFence> fence;
  std::unique_ptr<scene::Farmer> player;
  std::unique_ptr<scene::Cow> mirla;
};

// Fifteen seconds of walking at the game's pace reach 180 units, far past any border;
// the farmer ends at the fence, standing on the valley floor, with the rim between his
// eye and the meadow's edge.
TEST_F(MeadowTest, WalkingIntoTheRimForLongLeavesTheFarmerOnTheMeadow) {
  const glm::vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                  {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (const glm::vec2& direction : directions) {
    SCOPED_TRACE(testing::Message()
                 << "walking along (" << direction.x << ", " << direction.y << ")");
    farmer = nullptr;
    player.reset();  // before the next one, whose ghost-pair callback it would take away
    player = std::make_unique<scene::Farmer>(kFarmerStart, nullptr);
    farmer = player.get();
    const glm::vec2 walk = 0.2f * glm::normalize(direction);
    player->controller->setWalkDirection(btVector3(walk.x, 0.0f, walk.y));
    simulate(900);

    const glm::vec3 eye = toGlm(player->ghostObject->getWorldTransform().getOrigin());
    ASSERT_TRUE(onTheMeadow(eye)) << "at " << eye.x << ", " << eye.y << ", " << eye.z;
    EXPECT_GT(std::max(std::fabs(eye.x), std::fabs(eye.z)), 20.0f) << "walked to the rim";
    EXPECT_NEAR(eye.y, groundUnder(eye.x, eye.z) + eyeAboveGround, 0.1f) << "standing";
    // The meadow's edge lies behind the rim, which stands higher than his eye.
    const glm::vec2 edge = glm::vec2(eye.x, eye.z) + 40.0f * glm::normalize(direction);
    const glm::vec2 crest = glm::clamp(edge, -31.0f, 31.0f);
    EXPECT_GT(groundUnder(crest.x, crest.y), eye.y) << "he sees over the rim";
  }
}

// Mirla wanders along +x and is shoved towards every side far harder than she wanders.
TEST_F(MeadowTest, MirlaPushedTowardsAnEdgeStaysOnTheMeadow) {
  const glm::vec3 pushes[] = {{6, 0, 0}, {-6, 0, 0}, {0, 0, 6}, {0, 0, -6}, {6, 0, 6}};
  for (const glm::vec3& push : pushes) {
    SCOPED_TRACE(testing::Message() << "pushed along (" << push.x << ", " << push.z << ")");
    mirla.reset();
    mirla = std::make_unique<scene::Cow>(glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 4)));
    for (int step = 0; step < 600; ++step) {
      mirla->body->setLinearVelocity(
          btVector3(push.x, mirla->body->getLinearVelocity().y(), push.z));
      mirla->body->activate();
      simulate(1);
    }
    for (int step = 0; step < 600; ++step) {
      mirla->update(1.0f / 60.0f);
      simulate(1);
    }
    const glm::vec3 centre = toGlm(mirla->body->getWorldTransform().getOrigin());
    EXPECT_TRUE(onTheMeadow(centre)) << "at " << centre.x << ", " << centre.y << ", " << centre.z;
  }
}

}  // namespace
}  // namespace hofwelt
