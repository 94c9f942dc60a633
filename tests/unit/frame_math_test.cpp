// The renderer's plain maths: frustum culling, the filter table of the debug sampling
// modes, the lens-flare brightness, the shadow matrices and the sky cube's geometry.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "render/FrameMath.h"
#include "render/FrameRenderer.h"
#include "render/ShadowMatrices.h"
#include "render/SkyboxGeometry.h"
#include "tests/support/FilterCases.h"
#include "tests/support/Near.h"

namespace hofwelt {
namespace {

using test::isNear;

// The bits of the corner index choose low or high per axis: 4 for x, 2 for y, 1 for z. Index 5 is
// therefore (high.x, low.y, high.z). The fourth component is 1, so the corners can be multiplied
// by a projection matrix as points.
std::array<glm::vec4, 8> boxCorners(const glm::vec3& low, const glm::vec3& high) {
  std::array<glm::vec4, 8> corners;
  for (int i = 0; i < 8; ++i) {
    corners[i] =
        glm::vec4(i & 4 ? high.x : low.x, i & 2 ? high.y : low.y, i & 1 ? high.z : low.z, 1.0f);
  }
  return corners;
}

// The farmer's lens: 45 read as radians, aspect 4/3, near 0.1, far 100.
glm::mat4 farmerProjection() { return glm::perspective(45.0f, 4.0f / 3.0f, 0.1f, 100.0f); }

struct BoxCase {
  const char* name;
  glm::vec3 low;
  glm::vec3 high;
  bool visible;
};

// The camera sits at the origin looking along -z, so a box at z = -10 is ten units ahead. There
// the view reaches about 7.4 units to each side and 5.6 up and down, which puts x from -60 to -40
// wholly beyond the left plane. The straddling box has no corner inside the view, yet must count
// as visible because no single plane has all eight corners beyond it.
TEST(FrustumTest, CullsOnlyBoxesWhollyBeyondOnePlane) {
  CameraMatrices camera{farmerProjection(),
                        glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0))};
  // isInFrustum is handed only the corners, so the camera has to be in place before the first
  // call.
  cameraMatrices = &camera;
  const BoxCase cases[] = {
      {"in view", {-1, -1, -11}, {1, 1, -9}, true},
      {"left of the view", {-60, -1, -11}, {-40, 1, -9}, false},
      {"above the view", {-1, 40, -11}, {1, 60, -9}, false},
      {"beyond the far plane", {-1, -1, -160}, {1, 1, -140}, false},
      {"behind the camera", {-1, -1, 9}, {1, 1, 11}, false},
      {"straddling left and right planes", {-80, -1, -11}, {80, 1, -9}, true},
      // Conservative: outside the view, but its corners lie beyond different planes.
      {"around the view's upper left edge", {-80, 5, -11}, {-5, 80, -9}, true},
  };
  for (const BoxCase& box : cases) {
    EXPECT_EQ(isInFrustum(boxCorners(box.low, box.high)), box.visible) << box.name;
  }
  // The pointer outlives this test but the local camera does not, so it must not be left pointing
  // there.
  cameraMatrices = nullptr;
}

TEST(TextureFilterTableTest, EachModeSelectsItsFilters) {
  for (const test::FilterCase& row : test::kFilterCases) {
    const std::optional<TextureFilters> filters =
        textureFiltersFor(row.bilinearSampling, row.mipmapMode);
    // Stops the test before the lines below dereference an empty optional.
    ASSERT_TRUE(filters.has_value()) << row.bilinearSampling << " " << row.mipmapMode;
    EXPECT_EQ(filters->minFilter, row.minFilter) << row.bilinearSampling << " " << row.mipmapMode;
    EXPECT_EQ(filters->magFilter, row.magFilter) << row.bilinearSampling << " " << row.mipmapMode;
  }
}

// 2 and -2 lie just outside the modes -1, 0 and 1 that F5 steps through. They must give an empty
// optional for either sampling setting, not fall back to some filter.
TEST(TextureFilterTableTest, UnknownMipmapModeSelectsNothing) {
  for (int mode : {2, -2}) {
    EXPECT_FALSE(textureFiltersFor(true, mode).has_value()) << mode;
    EXPECT_FALSE(textureFiltersFor(false, mode).has_value()) << mode;
  }
}

// Both values fall by the sun's distance from the screen centre, measured in texture coordinates
// from 0 to 1. In the centre the distance is 0, leaving 0.7 and 1. In the corner it is the length
// of (0.5, 0.5), about 0.707, so the halo ends near -0.007: the result is not clamped at zero, and
// code using it has to expect negative values.
TEST(FlareBrightnessTest, FullInTheCentreAndFadingTowardsTheCorner) {
  const glm::mat4 projection = farmerProjection();
  const glm::vec3 sun(30.0f, 28.0f, -50.0f);
  const glm::vec3 eye(1.0f, 1.0f, 1.0f);
  const glm::mat4 lookingAtSun = glm::lookAt(eye, sun, glm::vec3(0, 1, 0));
  const FlareBrightness centred = flareBrightness(projection, lookingAtSun, sun);
  EXPECT_NEAR(centred.halo, 0.7f, 1e-5f);
  EXPECT_NEAR(centred.ghosts, 1.0f, 1e-5f);

  // The point of the upper right screen corner, 20 units in front of the camera.
  const glm::mat4 view(1.0f);
  // Works backwards from device coordinates to a world position. The inverse projection leaves a
  // fourth component other than 1, so the point is divided by it before use.
  const glm::vec4 corner = glm::inverse(projection * view) * glm::vec4(1.0f, 1.0f, 0.9f, 1.0f);
  const FlareBrightness cornered = flareBrightness(projection, view, glm::vec3(corner) / corner.w);
  EXPECT_NEAR(cornered.halo, 0.7f - std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(cornered.ghosts, 1.0f - std::sqrt(0.5f), 1e-5f);
  EXPECT_LT(cornered.halo, 0.0f);
}

struct MarginCase {
  const char* name;
  glm::ivec2 window;
  std::vector<PixelBox> margins;
};

// The picture keeps its start-up size of 800 x 600 at the window's lower-left corner.
TEST(WindowMarginsTest, OnlyWhereTheWindowIsLargerThanThePicture) {
  const glm::ivec2 picture(800, 600);
  // Each box is a lower-left corner followed by a size. The right strip takes the full window
  // height and the top strip stops at the picture's width, so they never overlap: 1000 x 700 gives
  // 200 x 700 on the right and 800 x 100 on top. A window narrower than the picture cuts the top
  // strip to its own width. The vectors are compared in order, so the right strip must come first.
  const MarginCase cases[] = {
      {"as large", {800, 600}, {}},
      {"minimised", {0, 0}, {}},
      {"smaller", {640, 480}, {}},
      {"wider", {1000, 600}, {{{800, 0}, {200, 600}}}},
      {"taller", {800, 700}, {{{0, 600}, {800, 100}}}},
      {"wider and taller", {1000, 700}, {{{800, 0}, {200, 700}}, {{0, 600}, {800, 100}}}},
      {"wider but lower", {1000, 500}, {{{800, 0}, {200, 500}}}},
      {"taller but narrower", {700, 900}, {{{0, 600}, {700, 300}}}},
  };
  for (const MarginCase& c : cases) {
    EXPECT_EQ(marginsOutsidePicture(c.window, picture), c.margins) << c.name;
  }
}

// Each axis is mapped by 0.5 * value + 0.5, taking -1 to 0, 0 to 0.5 and 1 to 1.
TEST(ShadowMatricesTest, BiasMapsClipSpaceOntoTextureSpace) {
  const glm::mat4 bias = shadowBiasMatrix();
  EXPECT_TRUE(isNear(bias * glm::vec4(-1, -1, -1, 1), glm::vec4(0, 0, 0, 1), 1e-6f));
  EXPECT_TRUE(isNear(bias * glm::vec4(1, 1, 1, 1), glm::vec4(1, 1, 1, 1), 1e-6f));
  EXPECT_TRUE(isNear(bias * glm::vec4(0, 0, 0, 1), glm::vec4(0.5f, 0.5f, 0.5f, 1), 1e-6f));
}

// The box is centred on the sun, not on the scene, so the sun itself has depth 0. The origin is
// about 64.7 units away and gets depth 0.647.
TEST(ShadowMatricesTest, LightLooksFromTheSunAtTheOriginThroughABoxOfEdge200) {
  const glm::vec3 sun(30.0f, 28.0f, -50.0f);
  const glm::mat4 light = lightViewProjection(sun);
  const float sunToOrigin = glm::length(sun);
  EXPECT_TRUE(isNear(light * glm::vec4(sun, 1), glm::vec4(0, 0, 0, 1), 1e-5f));
  EXPECT_TRUE(
      isNear(light * glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, sunToOrigin / 100.0f, 1), 1e-5f));
  // 100 units beyond the sun along its line of sight: the far side of the box.
  const glm::vec3 farEnd = sun - glm::normalize(sun) * 100.0f;
  EXPECT_NEAR((light * glm::vec4(farEnd, 1)).z, 1.0f, 1e-5f);
}

TEST(ShadowMatricesTest, WorldPositionsReachTheMapInEveryFrame) {
  const glm::vec3 sun(30.0f, 28.0f, -50.0f);
  const glm::mat4 worldToMap = shadowBiasMatrix() * lightViewProjection(sun);
  const glm::mat4 terrainModel = glm::translate(glm::mat4(1.0f), glm::vec3(-64.0f, -2.5f, -64.0f));
  // Here the matrix holds the bias alone, without light or model, so toModel has to supply the
  // whole light transform.
  const glm::mat4 firstFrame = shadowBiasMatrix();
  const glm::mat4 laterFrames = shadowBiasMatrix() * lightViewProjection(sun) * terrainModel;
  const glm::vec4 points[] = {{0, 0, 0, 1}, {10, 1, 4, 1}, {-60, 3, 55, 1}, {30, 27, -50, 1}};
  for (const glm::mat4& depthBiasMVP : {firstFrame, laterFrames}) {
    const glm::mat4 toModel = worldToShadowModel(depthBiasMVP, sun);
    for (const glm::vec4& point : points) {
      EXPECT_TRUE(isNear(depthBiasMVP * toModel * point, worldToMap * point, 1e-4f));
    }
  }
  // With the full matrix the bias and light parts cancel, leaving the inverse of the terrain's
  // model matrix, a shift by (64, 2.5, 64).
  const glm::mat4 steady = worldToShadowModel(laterFrames, sun);
  const glm::mat4 terrainInverse = glm::inverse(terrainModel);
  for (int column = 0; column < 4; ++column) {
    EXPECT_TRUE(isNear(steady[column], terrainInverse[column], 1e-3f));
  }
}

TEST(SkyboxGeometryTest, SixInwardFacingSquaresOfEdge100AroundTheOrigin) {
  const std::vector<float> vertices = skyboxVertices();
  // The pointer arithmetic below relies on this size, so a mismatch must end the test here.
  ASSERT_EQ(vertices.size(), 24u * kSkyboxFloatsPerVertex);
  const glm::vec2 stripCoords[] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    std::array<glm::vec3, kSkyboxVerticesPerFace> corners;
    for (int corner = 0; corner < kSkyboxVerticesPerFace; ++corner) {
      // A record holds the position at 0 to 2, the texture coordinates at 3 and 4, and the normal
      // at 5 to 7.
      const float* record =
          &vertices[(face * kSkyboxVerticesPerFace + corner) * kSkyboxFloatsPerVertex];
      corners[corner] = glm::vec3(record[0], record[1], record[2]);
      const glm::vec3 normal(record[5], record[6], record[7]);
      EXPECT_EQ(glm::vec2(record[3], record[4]), stripCoords[corner]) << face << " " << corner;
      // The negative sign shows that the normal points back at the origin: a corner with z = 50
      // and the normal (0, 0, -1) gives -50.
      EXPECT_FLOAT_EQ(glm::dot(normal, corners[corner]), -50.0f) << face << " " << corner;
      EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(corners[corner]), glm::vec3(50.0f))));
    }
    // A parallelogram whose first and last corners are opposite: the strip's two
    // triangles cover the face, and the texture coordinates run along its edges.
    EXPECT_EQ(corners[3], corners[1] + corners[2] - corners[0]) << face;
    EXPECT_FLOAT_EQ(glm::distance(corners[0], corners[3]), 100.0f * std::sqrt(2.0f)) << face;
  }
}

}  // namespace
}  // namespace hofwelt
