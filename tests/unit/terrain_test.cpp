/*
 * Checks the terrain in two stages: first the grid arithmetic on small heightmaps held in memory,
 * then a whole terrain built from a heightmap file inside the test world. The arithmetic runs from
 * pixels to heights, positions, face normals and vertex normals, with vertices numbered row by row
 * as row * columns + column. Tests of the second stage write the heightmap before they construct
 * the terrain, which reads it from disk, and then probe the uploaded mesh, the collision surface
 * by ray casts, and the culling box.
 */
#include "world/Terrain.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "render/AlphaMask.h"
#include "render/Mesh.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "tests/support/Near.h"
#include "world/BoxCorners.h"
#include "world/GLDebugDrawer.h"
#include "world/PhysicsWorld.h"
#include "world/TerrainGeometry.h"

namespace hofwelt {
namespace {

using test::isNear;

// A heightmap held in memory: the blue byte of pixel (row, column) from `blueAt`, the
// other channels set to values that must not matter.
ImageData heightmapOf(int columns, int rows, const std::function<std::uint8_t(int, int)>& blueAt) {
  ImageData image;
  image.width = columns;
  image.height = rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      image.pixels.insert(image.pixels.end(), {blueAt(row, column), 200, 100, 255});
    }
  }
  return image;
}

// Skips the sampling step, so heights can follow any formula. It leaves the grid's minimum and
// maximum unset, so a caller must not rely on them.
TerrainHeights gridOf(int columns, int rows, const std::function<float(int, int)>& heightAt) {
  TerrainHeights grid;
  grid.rows = rows;
  grid.columns = columns;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) grid.heights.push_back(heightAt(row, column));
  }
  return grid;
}

glm::vec3 vectorAt(const std::vector<float>& values, std::size_t index) {
  return {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
}

TEST(TerrainGeometry, FourByThreeGridGivesOneRestartedStripPerRowPair) {
  // Each strip pairs a row with the one above it: 4, 0, 5, 1 gives the triangles (4, 0, 5) and (0,
  // 5, 1), which share the diagonal 0-5. The 12 that closes each strip is the vertex count, one
  // past the last vertex 11, so it can't be mistaken for a vertex.
  const std::vector<std::uint32_t> expected = {4, 0, 5, 1, 6,  2, 7,  3, 12,
                                               8, 4, 9, 5, 10, 6, 11, 7, 12};
  EXPECT_EQ(gridStripIndices(3, 4), expected);
  EXPECT_EQ(gridRestartIndex(3, 4), 12u);
  EXPECT_EQ(terrainTranslation(3, 4), glm::vec3(-2.0f, -2.5f, -1.0f));
}

TEST(TerrainGeometry, StripSizesAndTranslationsFollowTheGrid) {
  struct Case {
    int rows;
    int columns;
    glm::vec3 translation;
  };
  const Case cases[] = {
      {2, 2, {-1, -2.5f, -1}}, {5, 7, {-3, -2.5f, -2}}, {100, 64, {-32, -2.5f, -50}}};
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> indices = gridStripIndices(c.rows, c.columns);
    const auto restart = static_cast<std::uint32_t>(c.rows * c.columns);
    // Two indices per column plus the restart, for each pair of rows: 5 x 7 gives (2 * 7 + 1) * 4
    // = 60.
    EXPECT_EQ(indices.size(), static_cast<std::size_t>((2 * c.columns + 1) * (c.rows - 1)));
    EXPECT_EQ(indices.back(), restart);
    for (std::uint32_t index : indices) EXPECT_LE(index, restart);
    // The halves are whole numbers: 7 columns shift x by -3 and 5 rows shift z by -2.
    EXPECT_EQ(terrainTranslation(c.rows, c.columns), c.translation) << c.rows << "x" << c.columns;
  }
}

TEST(TerrainGeometry, HeightsAreTheBlueByteOverTheRowCountWithoutFlipping) {
  struct Case {
    int rows;
    float expected;
  };
  // The single bright pixel sits at row 1, column 2, so reading the rows upside down would move it
  // away from index 5. Its height is 255 / 256 = 0.99609375, and twice the rows halve it.
  for (const Case& c : {Case{256, 0.99609375f}, Case{512, 0.498046875f}}) {
    const TerrainHeights grid = sampleHeights(heightmapOf(3, c.rows, [](int row, int column) {
      return static_cast<std::uint8_t>(row == 1 && column == 2 ? 255 : 10);
    }));
    ASSERT_EQ(grid.heights.size(), static_cast<std::size_t>(3 * c.rows));
    EXPECT_EQ(grid.heights[1 * 3 + 2], c.expected);
    EXPECT_EQ(grid.heights[0], 10.0f / c.rows);
    EXPECT_EQ(grid.maximum, c.expected);
    EXPECT_EQ(grid.minimum, 10.0f / c.rows);
  }
}

TEST(TerrainGeometry, PositionsAndTextureCoordinatesFollowTheGrid) {
  const TerrainHeights grid = gridOf(4, 3, [](int row, int column) { return row + 0.1f * column; });
  const std::vector<float> positions = gridPositions(grid);
  ASSERT_EQ(positions.size(), 36u);
  // Vertex 9 is row 2, column 1: x is 1 - 0.5, z is 2 - 0.5, and the height is 2 + 0.1.
  EXPECT_EQ(vectorAt(positions, 2 * 4 + 1), glm::vec3(0.5f, 2.1f, 1.5f));

  const std::vector<float> uvs = gridUvs(3, 4);
  ASSERT_EQ(uvs.size(), 24u);
  // The first coordinate follows the row and the second the column. Both divide by the count
  // rather than the count less one, so the last vertex stays below 1.
  EXPECT_EQ(uvs[2 * (2 * 4 + 3)], 2.0f / 3.0f);
  EXPECT_EQ(uvs[2 * (2 * 4 + 3) + 1], 3.0f / 4.0f);
  for (float coordinate : uvs) EXPECT_LT(coordinate, 1.0f);
}

TEST(TerrainGeometry, FlatGridIsLitFromStraightAbove) {
  const TerrainHeights grid = sampleHeights(heightmapOf(5, 4, [](int, int) { return 77; }));
  EXPECT_EQ(grid.minimum, grid.maximum);
  const TerrainArrays arrays = buildTerrainArrays(grid);
  ASSERT_EQ(arrays.normals.size(), 3u * 20);
  for (std::size_t vertex = 0; vertex < 20; ++vertex) {
    EXPECT_EQ(vectorAt(arrays.normals, vertex), glm::vec3(0, 1, 0)) << vertex;
  }
}

TEST(TerrainGeometry, SlopesTiltTheNormalsDownhill) {
  struct Case {
    std::function<float(int, int)> heightAt;
    glm::vec3 normal;
  };
  // A rise of 0.5 per column leans the normal towards negative x, and a rise of 0.25 per row
  // towards negative z. On a plane all faces agree, so border vertices, which average fewer of
  // them, must still come out with the same unit normal.
  const Case cases[] = {
      {[](int, int column) { return 0.5f * column; }, glm::normalize(glm::vec3(-0.5f, 1, 0))},
      {[](int row, int) { return 0.25f * row; }, glm::normalize(glm::vec3(0, 1, -0.25f))},
  };
  for (const Case& c : cases) {
    const TerrainHeights grid = gridOf(4, 3, c.heightAt);
    const FaceNormals faces = gridFaceNormals(gridPositions(grid), 3, 4);
    for (std::size_t quad = 0; quad < faces.lower.size(); ++quad) {
      EXPECT_TRUE(isNear(faces.lower[quad], c.normal, 1e-6f));
      EXPECT_TRUE(isNear(faces.upper[quad], c.normal, 1e-6f));
    }
    const std::vector<float> normals = gridVertexNormals(faces, 3, 4);
    for (std::size_t vertex = 0; vertex < 12; ++vertex) {
      EXPECT_TRUE(isNear(vectorAt(normals, vertex), c.normal, 1e-6f));
    }
  }
}

TEST(TerrainGeometry, BorderVerticesAverageOnlyTheTrianglesTheyTouch) {
  const int rows = 4;
  const int columns = 5;
  // An uneven surface gives neighbouring faces different normals, so counting a wrong triangle
  // shows in the average.
  const TerrainHeights grid = gridOf(columns, rows, [](int row, int column) {
    return std::sin(1.3f * row + 0.7f * column * column) + 0.2f * row * column;
  });
  const FaceNormals faces = gridFaceNormals(gridPositions(grid), rows, columns);
  const std::vector<float> normals = gridVertexNormals(faces, rows, columns);
  auto quad = [&](int row, int column) {
    return static_cast<std::size_t>(row * (columns - 1) + column);
  };
  struct Case {
    int row;
    int column;
    glm::vec3 sum;
  };
  const int lastRow = rows - 1;
  const int lastColumn = columns - 1;
  // The diagonal runs from a quad's first corner to the one a row and a column further on, and
  // both triangles touch its two ends. The other two corners touch one each: the next column's
  // corner the upper, the next row's corner the lower. An inner vertex therefore gathers six
  // faces, while the corners at (0, 4) and (3, 0) have just one.
  const Case cases[] = {
      {0, 0, faces.lower[quad(0, 0)] + faces.upper[quad(0, 0)]},
      {lastRow, lastColumn,
       faces.lower[quad(lastRow - 1, lastColumn - 1)] +
           faces.upper[quad(lastRow - 1, lastColumn - 1)]},
      {0, lastColumn, faces.upper[quad(0, lastColumn - 1)]},
      {lastRow, 0, faces.lower[quad(lastRow - 1, 0)]},
      {lastRow, 2,
       faces.lower[quad(lastRow - 1, 1)] + faces.upper[quad(lastRow - 1, 1)] +
           faces.lower[quad(lastRow - 1, 2)]},
      {1, 2,
       faces.lower[quad(0, 1)] + faces.upper[quad(0, 1)] + faces.lower[quad(0, 2)] +
           faces.lower[quad(1, 2)] + faces.upper[quad(1, 2)] + faces.upper[quad(1, 1)]},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(
        isNear(vectorAt(normals, c.row * columns + c.column), glm::normalize(c.sum), 1e-6f));
  }
}

TEST(BoxCorners, CornerIndexBitsPickMaximumXYAndZ) {
  const glm::vec3 minimum(-1, -2, -3);
  const glm::vec3 maximum(4, 5, 6);
  const std::array<glm::vec4, 8> corners = boxCorners(minimum, maximum);
  // Bit 4 picks x, bit 2 y and bit 1 z: corner 5 is (4, -2, 6).
  for (int corner = 0; corner < 8; ++corner) {
    EXPECT_EQ(corners[corner],
              glm::vec4((corner & 4) ? 4 : -1, (corner & 2) ? 5 : -2, (corner & 1) ? 6 : -3, 1))
        << corner;
  }
}

class TerrainTest : public test::WorldTest {
 protected:
  // The terrain outlives the base fixture's teardown. Deleting the null pointer is harmless in
  // tests that never built one here.
  void TearDown() override {
    test::WorldTest::TearDown();
    delete terrain;
  }

  // Casts straight down and keeps the nearest hit, so the check also fails if some other body lies
  // above the terrain or nothing is hit.
  float collisionHeightAt(float x, float z) {
    const btVector3 from(x, 50, z);
    const btVector3 to(x, -5, z);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    physicsWorld->dynamicsWorld->rayTest(from, to, hit);
    EXPECT_EQ(hit.m_collisionObject, terrain->body);
    return hit.m_hitPointWorld.y();
  }

  // The line ends the physics debug drawing of the whole world collects.
  std::size_t debugLineEnds() {
    // Three floats make one line end. Clearing before and after keeps one count from leaking into
    // the next.
    std::vector<float>& lines = physicsWorld->debugDrawer->lineVertices;
    lines.clear();
    physicsWorld->dynamicsWorld->debugDrawWorld();
    const std::size_t ends = lines.size() / 3;
    lines.clear();
    return ends;
  }

  // The body is back in the world on return, added with Bullet's default collision filter.
  std::size_t debugLineEndsWithout(btRigidBody* body) {
    physicsWorld->dynamicsWorld->removeRigidBody(body);
    const std::size_t ends = debugLineEnds();
    physicsWorld->dynamicsWorld->addRigidBody(body);
    return ends;
  }

  scene::Terrain* terrain = nullptr;
};

TEST_F(TerrainTest, FourByThreeHeightmapBecomesAStripMeshAndAHeightField) {
  test::writeFlatHeightmap(4, 3, 90);
  terrain = new scene::Terrain();
  EXPECT_EQ(terrain->rows, 3);
  EXPECT_EQ(terrain->columns, 4);
  // Level 90 over 3 rows makes 30 for each of the 12 vertices.
  EXPECT_EQ(terrain->heights, std::vector<float>(12, 30.0f));

  ASSERT_NE(terrain->mesh, nullptr);
  EXPECT_EQ(terrain->mesh->indexCount, 18);
  std::vector<std::uint32_t> uploaded(18);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, terrain->mesh->indexBuffer);
  glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 18 * 4, uploaded.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  EXPECT_EQ(uploaded, gridStripIndices(3, 4));
  // The fourth column of a GLM matrix holds its translation.
  EXPECT_EQ(glm::vec3(terrain->mesh->model[3]), glm::vec3(-2, -2.5f, -1));
  EXPECT_EQ(terrain->mesh->shader, maskShader);
  EXPECT_EQ(terrain->mesh->body, terrain->body);
  ASSERT_NE(terrain->mesh->alphaMask, nullptr);
  EXPECT_EQ(terrain->mesh->alphaMask->pixels[terrain->mesh->alphaMask->alphaOffset(0, 0)], 255);

  EXPECT_TRUE(terrain->body->isInWorld());
  EXPECT_FLOAT_EQ(terrain->body->getFriction(), 0.1f);
  // Bullet never moves it (it has no mass) and takes it as moved by its motion state alone.
  EXPECT_TRUE(terrain->body->isStaticObject());
  EXPECT_TRUE(terrain->body->isKinematicObject());
  // The physics debug drawing leaves it out: its lines would cover the whole meadow.
  EXPECT_EQ(debugLineEnds(), debugLineEndsWithout(terrain->body));
}

TEST_F(TerrainTest, FlatHeightmapCollidesAtZeroWhateverItsLevel) {
  // Level 200 over 5 rows gives heights of 40, yet the rays must land at 0. Bullet centres a
  // height field on the middle between its minimum and maximum, and on a flat one that middle is
  // the surface itself.
  test::writeFlatHeightmap(6, 5, 200);
  terrain = new scene::Terrain();
  EXPECT_NEAR(collisionHeightAt(0.3f, -0.7f), 0.0f, 1e-4f);
  EXPECT_NEAR(collisionHeightAt(2.4f, 1.9f), 0.0f, 1e-4f);
}

TEST_F(TerrainTest, CullingCornersComeFromTheCollisionBox) {
  test::writeHeightmap("Textures/heightmap.png", 5, 4, [](int row, int column) {
    return static_cast<std::uint8_t>(row == 2 && column == 1 ? 200 : 40);
  });
  terrain = new scene::Terrain();
  const float margin = terrain->body->getCollisionShape()->getMargin();
  // Five columns span 4 units and four rows span 3, hence 2 and 1.5. The heights run from 10 to
  // 50, so half their range is 20, and Bullet's margin is added on every axis.
  const glm::vec3 halfExtent = glm::vec3(2.0f, (200.0f - 40.0f) / 4 / 2, 1.5f) + margin;
  const std::array<glm::vec4, 8> expected = boxCorners(-halfExtent, halfExtent);
  for (int corner = 0; corner < 8; ++corner) {
    for (int axis = 0; axis < 4; ++axis) {
      EXPECT_NEAR(terrain->cullingCorners[corner][axis], expected[corner][axis], 1e-5f) << corner;
    }
  }
}

TEST_F(TerrainTest, HeightmapsOfOtherDepthsAreReadAsTheirGreyLevel) {
  // The levels 0, 20, ... 100 are divided by the 2 rows, which gives 0 to 50 in steps of 10.
  test::writeHeightmap(
      "Textures/heightmap.png", 3, 2,
      [](int row, int column) { return static_cast<std::uint8_t>(20 * (row * 3 + column)); }, 8);
  terrain = new scene::Terrain();
  EXPECT_EQ(terrain->heights, (std::vector<float>{0, 10, 20, 30, 40, 50}));
}

TEST_F(TerrainTest, UnusableHeightmapsEndTheGameNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [] {}, "Could not load heightmap: Textures/heightmap\\.png"},
      {"not an image", [] { test::writeTextFile("Textures/heightmap.png", "no picture here"); },
       "Could not load heightmap: Textures/heightmap\\.png"},
      {"one row", [] { test::writeFlatHeightmap(8, 1); },
       "Heightmap needs at least 2 x 2 pixels: Textures/heightmap\\.png"},
      {"one column", [] { test::writeFlatHeightmap(1, 8); },
       "Heightmap needs at least 2 x 2 pixels: Textures/heightmap\\.png"},
  };
  for (const Case& c : cases) {
    c.prepare();
    // The constructor runs in a child process, so its exit doesn't end the test run. The message
    // is a regular expression matched against stderr, which is why the file name's dot is escaped.
    EXPECT_EXIT(scene::Terrain(), testing::ExitedWithCode(1), c.message) << c.name;
    // Each case starts without the previous one's file. After the first case there may be no
    // directory at all, which remove_all accepts without an error.
    std::filesystem::remove_all("Textures");
  }
}

}  // namespace
}  // namespace hofwelt
