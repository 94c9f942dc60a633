/*
 * Builds the sun from a translation matrix and plain numbers and checks what the light then
 * exposes, down to the model it loads for itself. Building reads Objects/sun.obj, so a test has to
 * write that file first; the second test leaves it out and expects the process to end with code 1.
 * An update must move neither the light nor its mesh.
 */
#include "world/Light.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Mesh.h"
#include "tests/fixtures/world/WorldFixture.h"

namespace hofwelt::scene {
namespace {

class LightTest : public test::WorldTest {
 protected:
  Light* buildSun() {
    return new Light(glm::translate(glm::mat4(1.0f), glm::vec3(30, 28, -50)), 1, 1, 1, 0.001f,
                     0.05f);
  }
};

TEST_F(LightTest, TheSunStandsStillAtItsPosition) {
  test::writeTextFile("Objects/sun.obj", test::cubeObj(2.0f));
  Light* sun = buildSun();
  EXPECT_EQ(sun->position(), glm::vec3(30, 28, -50));
  EXPECT_EQ(sun->intensities, glm::vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(sun->attenuation, 0.001f);
  EXPECT_FLOAT_EQ(sun->ambientCoefficient, 0.05f);
  EXPECT_EQ(sun->shader, simpleShader);
  EXPECT_EQ(sun->mesh->shader, simpleShader);
  // Six faces of two triangles, three corners each.
  EXPECT_EQ(sun->mesh->indexCount, 36);
  // The cube's corners, the farthest points of the model, lie sqrt(3) * 2 from its centre.
  EXPECT_NEAR(sun->boundingRadius, 2.0f * std::sqrt(3.0f), 1e-4f);

  const glm::mat4 before = sun->mesh->model;
  sun->update(0.5f);
  EXPECT_EQ(sun->mesh->model, before);
  EXPECT_EQ(sun->position(), glm::vec3(30, 28, -50));
  delete sun;
}

TEST_F(LightTest, AMissingSunModelEndsTheGameNamingTheFile) {
  EXPECT_EXIT(buildSun(), testing::ExitedWithCode(1), "Could not load model: Objects/sun\\.obj");
}

}  // namespace
}  // namespace hofwelt::scene
