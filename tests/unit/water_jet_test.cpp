/*
 * Checks how a water jet wears away the terrain's mask and fades the cow. The first tests cover
 * the arithmetic alone: a point in the terrain's model space becomes a centre cell of the mask,
 * and a pattern laid around that centre, clipped to the mask, gives the cells to clear. The later
 * ones shoot through a built scene and read the result back from the cow's opacity and the mask
 * texture in OpenGL. They call buildScene before the first shot, because the jet holds null
 * pointers until then.
 */
#include "world/WaterJet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "render/AlphaMask.h"
#include "render/Mesh.h"
#include "tests/fixtures/world/WorldFixture.h"
#include "world/Cow.h"
#include "world/MaskPatch.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

// With every pixel set, the number of cells depends on the clipping alone.
PatchPattern clearEverything() {
  PatchPattern pattern;
  pattern.fill(true);
  return pattern;
}

TEST(MaskPatch, TerrainLocalXPicksTheRowAndZTheColumn) {
  struct Case {
    float localX;
    float localZ;
    int terrainColumns;
    int row;
    int column;
  };
  // Both axes are scaled by mask size over terrain columns: 53.5 * 500 / 100 = 267.5 gives column
  // 267. The fraction is cut off towards zero, so -0.3, which scales to -1.5, gives row -1.
  const Case cases[] = {
      {60.0f, 53.5f, 100, 300, 267},
      {60.0f, 53.5f, 200, 150, 133},
      {0.6f, 99.9f, 100, 3, 499},
      {-0.3f, 0.19f, 100, -1, 0},
  };
  for (const Case& c : cases) {
    const MaskCell centre = patchCentre(c.localX, c.localZ, c.terrainColumns, 500, 500);
    EXPECT_EQ(centre.row, c.row) << c.localX;
    EXPECT_EQ(centre.column, c.column) << c.localZ;
  }
}

TEST(MaskPatch, ThePatchIsClippedToTheMask) {
  struct Case {
    MaskCell centre;
    int firstRow, lastRow, firstColumn, lastColumn;
  };
  // The patch reaches from 7 cells before the centre to 6 after it, 14 in all. A centre at -7
  // therefore ends at -1 and misses the mask, while one at 506 starts at 499 and keeps a single
  // column. The range 0 to -1 stands for no cells.
  const Case cases[] = {
      {{250, 250}, 243, 256, 243, 256},  // whole
      {{0, 0}, 0, 6, 0, 6},              // a corner
      {{499, 3}, 492, 499, 0, 9},        // two borders
      {{-7, 250}, 0, -1, 0, -1},         // just below the first row
      {{250, 507}, 0, -1, 0, -1},        // just beyond the last column
      {{250, 506}, 243, 256, 499, 499},  // one column inside
  };
  for (const Case& c : cases) {
    const std::vector<MaskCell> cells = patchCellsToClear(c.centre, clearEverything(), 500, 500);
    const int rows = c.lastRow - c.firstRow + 1;
    const int columns = c.lastColumn - c.firstColumn + 1;
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(rows * columns)) << c.centre.row;
    for (const MaskCell& cell : cells) {
      EXPECT_TRUE(cell.row >= c.firstRow && cell.row <= c.lastRow) << cell.row;
      EXPECT_TRUE(cell.column >= c.firstColumn && cell.column <= c.lastColumn) << cell.column;
    }
  }
}

TEST(MaskPatch, PointsFarOffTheTerrainClearNothing) {
  // Converting such values to an integer is undefined in C++, so they need handling before the
  // conversion. Here only the outcome counts: no cells.
  const float far[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (float value : far) {
    const MaskCell centre = patchCentre(value, 50.0f, 100, 500, 500);
    EXPECT_TRUE(patchCellsToClear(centre, clearEverything(), 500, 500).empty()) << value;
  }
}

TEST(MaskPatch, OnlyThePatternsPixelsAreCleared) {
  PatchPattern pattern{};
  pattern[0] = true;
  // Row 3, column 5 of the pattern. The patch starts at (93, 193), so this pixel lands on (96,
  // 198).
  pattern[kPatchSize * 3 + 5] = true;
  const std::vector<MaskCell> cells = patchCellsToClear({100, 200}, pattern, 500, 500);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].row, 93);
  EXPECT_EQ(cells[0].column, 193);
  EXPECT_EQ(cells[1].row, 96);
  EXPECT_EQ(cells[1].column, 198);
}

TEST(MaskPatch, TheSameSecondGivesTheSamePatternWithAboutOnePixelInFiveKept) {
  EXPECT_EQ(patchPattern(1700000000u), patchPattern(1700000000u));
  EXPECT_NE(patchPattern(1700000000u), patchPattern(1700000001u));
  int kept = 0;
  // A single patch has 196 pixels, too few for a steady share. Fifty seeds give 9800, and the
  // tolerance admits roughly 1666 to 2254 kept ones.
  for (unsigned seed = 1700000000u; seed < 1700000050u; ++seed) {
    for (bool cleared : patchPattern(seed)) kept += cleared ? 0 : 1;
  }
  const int pixels = 50 * kPatchSize * kPatchSize;
  EXPECT_NEAR(static_cast<double>(kept) / pixels, 0.2, 0.03);
}

// A flat 100 x 100 terrain at height 0 (so one terrain unit is five mask pixels) and the
// cow, a unit cube, standing above it at (10, 1, 4); no simulation step is taken.
class WaterJetTest : public test::WorldTest {
 protected:
  // The cow goes before the base fixture's teardown, the terrain after it.
  void TearDown() override {
    delete cow;
    WorldTest::TearDown();
    delete terrain;
  }

  // The model and heightmap files are written before the objects that load them, and the jet comes
  // last because it takes pointers to both.
  void buildScene(float cowBodyHalfExtent = 0.5f) {
    test::writeCowModels(cowBodyHalfExtent);
    test::writeFlatHeightmap(100, 100);
    cow = new scene::Cow(glm::translate(glm::mat4(1.0f), glm::vec3(10, 1, 4)));
    terrain = new scene::Terrain();
    jet = WaterJet(cow, terrain, physicsWorld);
  }

  // The cleared pixels of the terrain's mask as OpenGL holds it.
  std::vector<MaskCell> clearedPixels() {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels =
        test::readTextureRgba(terrain->mesh->alphaMask->texture, width, height);
    std::vector<MaskCell> cleared;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        // Byte 3 of each pixel is its alpha, and 0 marks a cleared one.
        if (pixels[4 * (row * width + column) + 3] == 0) cleared.push_back({row, column});
      }
    }
    return cleared;
  }

  // An empty list passes, so callers check separately that something was cleared.
  static void expectWithin(const std::vector<MaskCell>& cells, int firstRow, int lastRow,
                           int firstColumn, int lastColumn) {
    for (const MaskCell& cell : cells) {
      EXPECT_TRUE(cell.row >= firstRow && cell.row <= lastRow && cell.column >= firstColumn &&
                  cell.column <= lastColumn)
          << cell.row << ", " << cell.column;
    }
  }

  scene::Cow* cow = nullptr;
  scene::Terrain* terrain = nullptr;
  WaterJet jet{nullptr, nullptr, nullptr};
};

TEST_F(WaterJetTest, NothingWithinReachChangesNothing) {
  buildScene();
  // The cow's near face is 23.5 units away here, and the terrain is 12 below the third shot, so
  // both fall short; the second points at the sky.
  jet.shoot(glm::vec3(10, 1, -20), glm::vec3(0, 0, 1));
  jet.shoot(glm::vec3(0, 5, 0), glm::vec3(0, 1, 0));
  jet.shoot(glm::vec3(0, 12, 0), glm::vec3(0, -1, 0));
  EXPECT_TRUE(clearedPixels().empty());
  EXPECT_EQ(cow->opacity, 255);
}

TEST_F(WaterJetTest, HittingTheCowFadesHerAndWetsTheTerrainBelowTheHit) {
  buildScene();
  jet.shoot(glm::vec3(10, 1, 0), glm::vec3(0, 0, 1));
  EXPECT_EQ(cow->opacity, 254);
  // The hit (10, 1, 3.5) is (60, 3.5, 53.5) in the terrain's model space.
  const std::vector<MaskCell> cleared = clearedPixels();
  // The centre is cell (300, 267). With one pixel in five kept, about 157 of the 196 are cleared,
  // and the lower limit of 117 leaves room for chance.
  EXPECT_GT(cleared.size(), 196u * 6 / 10);
  EXPECT_LE(cleared.size(), 196u);
  expectWithin(cleared, 293, 306, 260, 273);
}

TEST_F(WaterJetTest, AHitOnHerBoxBesideHerBodyLeavesHerAlone) {
  // The same shot fades her when the half extent is 0.5. The cleared pixels show that it still
  // lands within reach.
  buildScene(0.3f);
  jet.shoot(glm::vec3(10, 1, 0), glm::vec3(0, 0, 1));
  EXPECT_EQ(cow->opacity, 255);
  EXPECT_FALSE(clearedPixels().empty());
}

TEST_F(WaterJetTest, HittingTheTerrainClearsAPatchAroundTheHit) {
  buildScene();
  // The hit is (50, 50) in model space and so cell (250, 250).
  jet.shoot(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0));
  EXPECT_EQ(cow->opacity, 255);
  const std::vector<MaskCell> cleared = clearedPixels();
  EXPECT_GT(cleared.size(), 196u * 6 / 10);
  expectWithin(cleared, 243, 256, 243, 256);
}

TEST_F(WaterJetTest, HitsAtTheMasksBorderWriteOnlyInsideIt) {
  buildScene();
  // About 0.6 from the edge in model space, near cell 3, so the patch would start around row and
  // column -4 and is cut at 0.
  jet.shoot(glm::vec3(-49.4f, 5, -49.4f), glm::vec3(0, -1, 0));
  jet.shoot(glm::vec3(80, 0, 0), glm::vec3(0, -1, 0));  // lands on the ground plane
  const std::vector<MaskCell> cleared = clearedPixels();
  EXPECT_FALSE(cleared.empty());
  expectWithin(cleared, 0, 9, 0, 9);
}

}  // namespace
}  // namespace hofwelt
