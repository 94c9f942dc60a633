// The water spray: spawning, motion, death, slot reuse and ordering over plain data, and
// the instanced draw on the real driver.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "render/ParticleSimulation.h"
#include "render/Particles.h"
#include "tests/support/GlTestContext.h"

namespace hofwelt::scene {
namespace {

// Hands out the given numbers in order, as std::rand would hand out its sequence.
RandomSource scriptedRandom(std::vector<int> numbers) {
  return [numbers, next = std::size_t{0}]() mutable { return numbers.at(next++); };
}

// 1000 maps to a spread of 0, so the particle flies exactly along its direction.
const RandomSource noSpread = [] { return 1000; };

class ParticleSimulationTest : public ::testing::Test {
 protected:
  Particle& spawnAt(int index, const glm::vec3& eye, const glm::vec3& direction,
                    const RandomSource& random = noSpread) {
    spawnParticle(store[index], eye, direction, random);
    return store[index];
  }

  int step(float deltaTime, const glm::vec3& eye = glm::vec3(0.0f)) {
    return simulateParticles(store, deltaTime, eye, positionSizeData, colorData);
  }

  std::unique_ptr<ParticleStore> storage = std::make_unique<ParticleStore>();
  ParticleStore& store = *storage;
  std::vector<float> positionSizeData;
  std::vector<std::uint8_t> colorData;
};

TEST(SpawnCountTest, TenThousandPerSecondCappedAt160) {
  const struct {
    float deltaTime;
    int expected;
  } cases[] = {
      {0.005f, 50},  {0.01f, 100}, {0.016f, 160}, {0.5f, 160},
      {0.00005f, 0}, {0.0f, 0},    {-0.01f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(spawnCount(c.deltaTime), c.expected) << "deltaTime " << c.deltaTime;
  }
}

TEST_F(ParticleSimulationTest, SpawnDrawsSpreadZYXThenAlphaFromTheRandomSource) {
  const struct {
    std::vector<int> numbers;
    glm::vec3 speed;
    int alpha;
  } cases[] = {
      // r1 = 0.5 goes to z, r2 = -0.75 to y, r3 = 0.999 to x.
      {{1500, 250, 1999, 30}, {0.3996f, -0.3f, -9.8f}, 100},
      // The lowest spread and the highest alpha; numbers wrap at 2000 and 51.
      {{2000, 4000, 0, 50}, {-0.4f, -0.4f, -10.4f}, 120},
      {{1000, 1000, 1000, 51}, {0.0f, 0.0f, -10.0f}, 70},
  };
  const glm::vec3 eye(1.0f, 2.0f, 3.0f);
  for (const auto& c : cases) {
    const Particle& particle = spawnAt(0, eye, {0.0f, 0.0f, -1.0f}, scriptedRandom(c.numbers));
    EXPECT_NEAR(particle.speed.x, c.speed.x, 1e-5f);
    EXPECT_NEAR(particle.speed.y, c.speed.y, 1e-5f);
    EXPECT_NEAR(particle.speed.z, c.speed.z, 1e-5f);
    EXPECT_EQ(particle.color[3], c.alpha);
    EXPECT_EQ(particle.position, eye);
    EXPECT_EQ(particle.life, 2.0f);
    EXPECT_EQ(particle.size, 0.02f);
    EXPECT_EQ(particle.color[0] & particle.color[1] & particle.color[2], 255);
  }
}

TEST_F(ParticleSimulationTest, StepSinksFirstThenMovesWithTheNewSpeedAndStagesTheParticle) {
  const glm::vec3 eye(1.0f, 2.0f, 3.0f);
  spawnAt(7, eye, {0.0f, 0.0f, -1.0f});

  ASSERT_EQ(step(0.5f, eye), 1);

  const Particle& particle = store[7];
  EXPECT_FLOAT_EQ(particle.speed.y, -0.25f);
  const glm::vec3 expected = eye + glm::vec3(0.0f, -0.125f, -5.0f);
  EXPECT_FLOAT_EQ(particle.position.y, expected.y);
  EXPECT_FLOAT_EQ(particle.position.z, expected.z);
  EXPECT_FLOAT_EQ(particle.cameraDistance, 0.125f * 0.125f + 25.0f);
  const std::vector<float> staged = {expected.x, expected.y, expected.z, 0.02f};
  ASSERT_EQ(positionSizeData.size(), staged.size());
  for (std::size_t i = 0; i < staged.size(); ++i) EXPECT_FLOAT_EQ(positionSizeData[i], staged[i]);
  EXPECT_EQ(colorData, std::vector<std::uint8_t>(particle.color, particle.color + 4));
}

TEST_F(ParticleSimulationTest, LosesHalfAUnitPerSecondOfVerticalSpeedOverSixtyFrames) {
  const float startSpeed = spawnAt(0, glm::vec3(0.0f), {0.0f, 0.0f, -1.0f}).speed.y;
  for (int frame = 0; frame < 60; ++frame) step(1.0f / 60.0f);
  EXPECT_NEAR(store[0].speed.y, startSpeed - 0.5f, 1e-4f);
  EXPECT_NEAR(store[0].speed.x, 0.0f, 1e-6f);
}

TEST_F(ParticleSimulationTest, DiesAfterTwoSecondsUndrawnInItsLastStepAndItsSlotIsFreeAgain) {
  spawnAt(3, glm::vec3(0.0f), {0.0f, 0.0f, -1.0f});
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(step(0.5f), 1) << "frame " << frame;

  EXPECT_EQ(step(0.5f), 0);
  EXPECT_TRUE(positionSizeData.empty());
  EXPECT_EQ(store[3].cameraDistance, -1.0f);
  EXPECT_EQ(step(0.5f), 0);

  for (Particle& particle : store) particle.life = 1.0f;
  store[3].life = 0.0f;  // ran out exactly at zero
  int lastUsedParticle = 0;
  EXPECT_EQ(findUnusedParticle(store, lastUsedParticle), 3);
}

TEST_F(ParticleSimulationTest, FindUnusedSearchesOnFromTheLastUseThenWrapsAround) {
  for (Particle& particle : store) particle.life = 1.0f;
  store[5].life = -1.0f;
  store[maxParticles - 1].life = -1.0f;

  int lastUsedParticle = maxParticles - 2;
  EXPECT_EQ(findUnusedParticle(store, lastUsedParticle), maxParticles - 1);
  EXPECT_EQ(lastUsedParticle, maxParticles - 1);

  store[maxParticles - 1].life = 2.0f;
  EXPECT_EQ(findUnusedParticle(store, lastUsedParticle), 5);
  EXPECT_EQ(lastUsedParticle, 5);
}

TEST_F(ParticleSimulationTest, AFullStoreOverwritesParticleZero) {
  for (Particle& particle : store) particle.life = 1.0f;
  int lastUsedParticle = 42;
  EXPECT_EQ(findUnusedParticle(store, lastUsedParticle), 0);
  EXPECT_EQ(lastUsedParticle, 42);
}

// Free records are filled in search order; once none is left, the rest of the burst
// lands on particle 0 and the search position stays where the last free record was.
TEST_F(ParticleSimulationTest, ABurstFillsTheFreeRecordsThenOverwritesParticleZero) {
  for (Particle& particle : store) particle.life = 1.0f;
  store[300].life = -1.0f;
  store[7].life = -1.0f;
  int lastUsedParticle = 100;
  int randomCalls = 0;
  const RandomSource countingRandom = [&randomCalls] {
    ++randomCalls;
    return 1000;
  };

  spawnParticles(store, lastUsedParticle, 5, glm::vec3(1.0f), {0.0f, 0.0f, -1.0f}, countingRandom);

  EXPECT_EQ(store[300].life, 2.0f);
  EXPECT_EQ(store[7].life, 2.0f);
  EXPECT_EQ(store[0].life, 2.0f);
  EXPECT_EQ(store[1].life, 1.0f);
  EXPECT_EQ(lastUsedParticle, 7);
  EXPECT_EQ(randomCalls, 5 * 4);
}

TEST_F(ParticleSimulationTest, SortPutsTheFarthestFirstAndTheDeadLast) {
  const float distances[] = {4.0f, 9.0f, 0.0f, 1.0f};
  const int indices[] = {9000, 17, 5000, 2};
  for (int i = 0; i < 4; ++i) {
    store[indices[i]].cameraDistance = distances[i];
    store[indices[i]].size = distances[i] + 100.0f;  // travels with its record
  }

  sortFarToNear(store);

  const float expected[] = {9.0f, 4.0f, 1.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(store[i].cameraDistance, expected[i]) << "place " << i;
    EXPECT_EQ(store[i].size, expected[i] + 100.0f) << "place " << i;
  }
  for (int i = 4; i < maxParticles; ++i) ASSERT_EQ(store[i].cameraDistance, -1.0f) << i;
}

// The camera at the origin looking down -z, 90 degrees wide: a droplet is dropped only
// when no corner of its billboard can reach the view, and the rest keep their order.
TEST(CullStagedTest, DropsOnlyBillboardsWhollyOutsideTheViewAndKeepsTheOrder) {
  const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  struct Droplet {
    const char* name;
    glm::vec3 position;
    bool kept;
  };
  const Droplet droplets[] = {
      {"ahead", {0.0f, 0.0f, -5.0f}, true},
      {"behind", {0.0f, 0.0f, 5.0f}, false},
      {"beyond the left edge", {-5.2f, 0.0f, -5.0f}, false},
      {"centre outside, corner inside the left edge", {-5.005f, 0.0f, -5.0f}, true},
      {"above, far off", {0.0f, 9.0f, -5.0f}, false},
      {"nearer than the near plane by less than its size", {0.0f, 0.0f, -0.095f}, true},
      {"behind the near plane by more than its size", {0.0f, 0.0f, -0.05f}, false},
      {"past the far plane", {0.0f, 0.0f, -101.0f}, false},
      {"at the far end, still in", {1.0f, 0.0f, -99.0f}, true},
  };
  std::vector<float> positionSizeData;
  std::vector<std::uint8_t> colorData;
  std::vector<float> keptSizes;
  float order = 1.0f;
  for (const Droplet& droplet : droplets) {
    // The size doubles as the droplet's place in the input, so the order can be read back;
    // every size stays within 0.02 of the game's, so the edge cases still hold.
    const float size = 0.02f + order * 1e-4f;
    positionSizeData.insert(positionSizeData.end(),
                            {droplet.position.x, droplet.position.y, droplet.position.z, size});
    colorData.insert(colorData.end(), {1, 2, 3, static_cast<std::uint8_t>(order)});
    if (droplet.kept) keptSizes.push_back(size);
    order += 1.0f;
  }

  const int kept = cullStagedOutsideView(viewProjection, positionSizeData, colorData);

  ASSERT_EQ(kept, static_cast<int>(keptSizes.size()));
  ASSERT_EQ(positionSizeData.size(), keptSizes.size() * 4);
  ASSERT_EQ(colorData.size(), keptSizes.size() * 4);
  for (std::size_t index = 0; index < keptSizes.size(); ++index) {
    EXPECT_EQ(positionSizeData[index * 4 + 3], keptSizes[index]) << "place " << index;
    EXPECT_EQ(colorData[index * 4 + 3],
              static_cast<std::uint8_t>(std::lround((keptSizes[index] - 0.02f) / 1e-4f)))
        << "place " << index;
  }
}

// Draws into a small off-screen target so that the result can be read back.
class ParticlesDrawTest : public test::GlTest {
 protected:
  static constexpr int size = 64;

  void SetUp() override {
    GlTest::SetUp();
    particles = std::make_unique<Particles>();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    attach(renderbuffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(renderbuffers[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, size, size);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void TearDown() override {
    particles.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, renderbuffers);
    GlTest::TearDown();
  }

  void attach(GLuint renderbuffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
  }

  std::array<std::uint8_t, 4> pixelAt(int x, int y) {
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  bool isBackground(int x, int y) {
    const std::array<std::uint8_t, 4> pixel = pixelAt(x, y);
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
  }

  // The only living particle: a white droplet of size 1 that the view puts half a unit
  // ahead of the camera, in the middle of the target.
  void placeDroplet(const glm::mat4& view, std::uint8_t alpha) {
    particlesContainer.fill(Particle{});
    particles->view = view;
    Particle& particle = particlesContainer[123];
    particle.life = 1.0f;
    particle.position = glm::transpose(glm::mat3(view)) * glm::vec3(0.0f, 0.0f, 0.5f);
    particle.size = 1.0f;
    std::fill(particle.color, particle.color + 3, std::uint8_t{255});
    particle.color[3] = alpha;
    particles->deltaTime = 1e-4f;
  }

  std::unique_ptr<Particles> particles;
  GLuint framebuffer = 0;
  GLuint renderbuffers[2] = {};
};

TEST_F(ParticlesDrawTest, ConstructionFreesTheStore) {
  for (const Particle& particle : particlesContainer) {
    ASSERT_EQ(particle.life, -1.0f);
    ASSERT_EQ(particle.cameraDistance, -1.0f);
  }
}

// The transparency switch: a half-transparent droplet lets the red behind it show
// through; drawn opaque right after, it covers it, so the blending ends with its draw.
TEST_F(ParticlesDrawTest, TransparentDropletsLetTheBackgroundShowThrough) {
  std::array<std::uint8_t, 4> centre[2] = {};
  for (bool transparent : {true, false}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    placeDroplet(glm::mat4(1.0f), 128);
    particles->simulateAndDraw(transparent);
    ASSERT_EQ(particles->aliveCount, 1);
    centre[transparent] = pixelAt(size / 2, size / 2);
  }
  const std::array<std::uint8_t, 4>& blended = centre[true];
  const std::array<std::uint8_t, 4>& opaque = centre[false];
  EXPECT_GT(blended[0], opaque[0]) << "no red shows through";
  EXPECT_LT(blended[1], opaque[1]);
  EXPECT_GT(blended[1], 0) << "no droplet";
}

TEST_F(ParticlesDrawTest, DrawingWithoutLiveParticlesIsAnEmptyInstancedDraw) {
  particles->deltaTime = 0.016f;
  particles->simulateAndDraw(true);
  EXPECT_EQ(particles->aliveCount, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(isBackground(size / 2, size / 2));
}

TEST_F(ParticlesDrawTest, ALiveParticleIsARoundDropletFacingTheCamera) {
  // A camera turned half-way to the side, without projection; the particle sits where the
  // view puts it at the centre, so a camera-facing square spans the middle half of the
  // target, while one built from the view's columns would be seen edge-on.
  placeDroplet(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)), 255);

  particles->simulateAndDraw(false);

  EXPECT_EQ(particles->aliveCount, 1);
  EXPECT_FALSE(isBackground(size / 2, size / 2));
  EXPECT_FALSE(isBackground(size / 2, size / 4 + 2));
  EXPECT_TRUE(isBackground(size / 4 + 1, size / 4 + 1)) << "the square's corner is cut away";
  EXPECT_TRUE(isBackground(4, size / 2));
}

}  // namespace
}  // namespace hofwelt::scene
