// The run-time data under data/, read through the libraries and loaders the game reads
// it with: the heightmap as the terrain and Bullet see it, the models as the game imports
// them, and every image as a texture decodes it.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "render/ImageFile.h"
#include "render/ModelFile.h"
#include "world/TerrainGeometry.h"

namespace {

// ---------------------------------------------------------------- heightmap

// The heights exactly as the terrain samples them.
hofwelt::TerrainHeights loadHeights() {
  return hofwelt::sampleHeights(
      hofwelt::readImageData("Textures/heightmap.png", hofwelt::Mipmaps::Skip));
}

// The terrain's collision body, built as the game builds it, in a world of its own.
class TerrainCollision {
 public:
  explicit TerrainCollision(hofwelt::TerrainHeights& grid)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &configuration_),
        shape_(grid.columns, grid.rows, grid.heights.data(), 1.0f, grid.minimum, grid.maximum, 1,
               PHY_FLOAT, false) {
    body_.setCollisionShape(&shape_);
    world_.addCollisionObject(&body_);
  }
  ~TerrainCollision() { world_.removeCollisionObject(&body_); }

  // The height of the collision surface under (x, z), or NaN where there is none.
  float groundUnder(float x, float z) {
    const btVector3 from(x, 50.0f, z);
    const btVector3 to(x, -50.0f, z);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    world_.rayTest(from, to, hit);
    return hit.hasHit() ? hit.m_hitPointWorld.y() : std::nanf("");
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btHeightfieldTerrainShape shape_;
  btCollisionObject body_;
};

TEST(HeightmapTest, OddGridWideEnoughForTheMeadow) {
  const hofwelt::TerrainHeights grid = loadHeights();
  // Odd sizes keep the drawn grid half a unit, not a whole one, beside the colliding one.
  EXPECT_EQ(grid.rows % 2, 1);
  EXPECT_EQ(grid.columns % 2, 1);
  EXPECT_GE(grid.rows, 61);
  EXPECT_GE(grid.columns, 61);
}

TEST(HeightmapTest, GreyPixelsAndCentredHeightsPutTheDrawnSurfaceOnTheCollisionSurface) {
  const hofwelt::ImageData image =
      hofwelt::readImageData("Textures/heightmap.png", hofwelt::Mipmaps::Skip);
  ASSERT_FALSE(image.empty());
  for (std::size_t pixel = 0; pixel < image.pixels.size(); pixel += 4) {
    ASSERT_EQ(image.pixels[pixel], image.pixels[pixel + 1]) << "pixel " << pixel / 4;
    ASSERT_EQ(image.pixels[pixel], image.pixels[pixel + 2]) << "pixel " << pixel / 4;
  }
  const hofwelt::TerrainHeights grid = loadHeights();
  // The drawn grid lies 2.5 - (minimum + maximum) / 2 below the collision surface.
  EXPECT_NEAR(grid.minimum + grid.maximum, 5.0f, 0.05f);
  EXPECT_GT(grid.maximum - grid.minimum, 1.5f) << "the meadow should have hills";
}

TEST(HeightmapTest, GroundLiesJustBelowBothStartPositionsAndLevelBetweenThem) {
  hofwelt::TerrainHeights grid = loadHeights();
  ASSERT_FALSE(grid.heights.empty());
  TerrainCollision terrain(grid);
  // The farmer's capsule (eye at 1, bottom at -0.05) and the cow's box (bottom at 0.5).
  const float underFarmer = terrain.groundUnder(1.0f, 1.0f);
  const float underCow = terrain.groundUnder(10.0f, 4.0f);
  EXPECT_LT(underFarmer, -0.05f);
  EXPECT_GT(underFarmer, -0.3f) << "the eye should stay about 1 above the ground";
  EXPECT_LT(underCow, 0.5f);
  EXPECT_GT(underCow, -0.5f);
  for (float along = 0.0f; along <= 1.0f; along += 0.1f) {
    const glm::vec2 p = glm::mix(glm::vec2(1.0f, 1.0f), glm::vec2(10.0f, 4.0f), along);
    EXPECT_NEAR(terrain.groundUnder(p.x, p.y), underFarmer, 0.1f) << "at " << along;
  }
}

// ---------------------------------------------------------------- models

const glm::vec3 kTailRoot(-0.56772f, 0.32638f, -0.01316f);

glm::vec3 toGlm(const aiVector3D& v) { return {v.x, v.y, v.z}; }

struct Bounds {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
  glm::vec3 size() const { return max - min; }
};

// A model as the game imports it, with its flags and its importer, which owns the scene.
class Model {
 public:
  explicit Model(const std::string& path) : imported(hofwelt::readModelFile(path)) {}

  const aiScene* scene() const { return imported.scene(); }
  const aiMesh& mesh() const { return *imported.scene()->mMeshes[0]; }

  Bounds bounds() const {
    Bounds b;
    for (unsigned i = 0; i < mesh().mNumVertices; ++i) {
      b.min = glm::min(b.min, toGlm(mesh().mVertices[i]));
      b.max = glm::max(b.max, toGlm(mesh().mVertices[i]));
    }
    return b;
  }

 private:
  hofwelt::ModelFile imported;
};

class ModelTest : public ::testing::TestWithParam<const char*> {};

// What the mesh builder relies on: one triangle mesh whose vertices are its face corners
// in face order, with normals and texture coordinates.
TEST_P(ModelTest, ImportsAsOneTriangleMeshWithOneVertexPerCornerInOrder) {
  const Model model(GetParam());
  ASSERT_NE(model.scene(), nullptr);
  ASSERT_EQ(model.scene()->mNumMeshes, 1u);
  const aiMesh& mesh = model.mesh();
  EXPECT_EQ(mesh.mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE));
  ASSERT_TRUE(mesh.HasNormals());
  ASSERT_TRUE(mesh.HasTextureCoords(0));
  ASSERT_GT(mesh.mNumFaces, 0u);
  EXPECT_EQ(mesh.mNumVertices, 3 * mesh.mNumFaces);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    ASSERT_EQ(mesh.mFaces[f].mNumIndices, 3u);
    for (unsigned corner = 0; corner < 3; ++corner) {
      ASSERT_EQ(mesh.mFaces[f].mIndices[corner], 3 * f + corner) << "face " << f;
    }
  }
}

// Smooth shading: every corner at one position has the same unit normal, and the
// normals agree with the counter-clockwise winding seen from outside.
TEST_P(ModelTest, SmoothUnitNormalsOnTheOutsideOfTheWinding) {
  const Model model(GetParam());
  ASSERT_NE(model.scene(), nullptr);
  const aiMesh& mesh = model.mesh();
  std::map<std::tuple<float, float, float>, glm::vec3> normalAt;
  unsigned againstWinding = 0;
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const unsigned* corner = mesh.mFaces[f].mIndices;
    const glm::vec3 a = toGlm(mesh.mVertices[corner[0]]);
    const glm::vec3 face =
        glm::cross(toGlm(mesh.mVertices[corner[1]]) - a, toGlm(mesh.mVertices[corner[2]]) - a);
    glm::vec3 normals(0.0f);
    for (unsigned k = 0; k < 3; ++k) {
      const aiVector3D& p = mesh.mVertices[corner[k]];
      const glm::vec3 n = toGlm(mesh.mNormals[corner[k]]);
      ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
      const auto [known, inserted] = normalAt.emplace(std::make_tuple(p.x, p.y, p.z), n);
      ASSERT_GT(glm::dot(known->second, n), 0.999f) << "a crease at face " << f;
      normals += n;
    }
    if (glm::dot(face, normals) <= 0.0f) ++againstWinding;
  }
  EXPECT_EQ(againstWinding, 0u);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, ModelTest,
                         ::testing::Values("Objects/cow_body.obj", "Objects/cow_tail.obj",
                                           "Objects/sun.obj"));

TEST(CowModelTest, BodyFillsHerPhysicsBoxStandingOnItsFloor) {
  const Bounds body = Model("Objects/cow_body.obj").bounds();
  EXPECT_NEAR(body.size().x, 1.2f, 0.06f);
  EXPECT_NEAR(body.min.y, -0.5f, 0.005f) << "hooves on the floor of her box";
  EXPECT_NEAR(body.size().z, 0.5f, 0.06f);
  EXPECT_LE(body.max.y, 0.5f);
  // Centred on the box, head along +x (the muzzle reaches further than the rump).
  EXPECT_NEAR(body.min.z + body.max.z, 0.0f, 0.01f);
  EXPECT_NEAR(body.min.x + body.max.x, 0.0f, 0.06f);
}

TEST(CowModelTest, TailHangsFromItsRootAtTheRearOfTheBody) {
  const Bounds body = Model("Objects/cow_body.obj").bounds();
  const Bounds tail = Model("Objects/cow_tail.obj").bounds();
  EXPECT_LT(kTailRoot.x - body.min.x, 0.05f) << "root at the rear";
  EXPECT_GT(kTailRoot.y, 0.25f) << "root high on the rump";
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LE(tail.min[axis], kTailRoot[axis] + 0.01f) << "axis " << axis;
    EXPECT_GE(tail.max[axis], kTailRoot[axis] - 0.01f) << "axis " << axis;
  }
  EXPECT_LT(tail.min.y, -0.1f) << "hangs down";
  EXPECT_LT(tail.max.x, body.min.x + 0.1f) << "behind the body";
}

TEST(SunModelTest, SphereOfRadiusThreeAroundItsOrigin) {
  const Model sun("Objects/sun.obj");
  ASSERT_NE(sun.scene(), nullptr);
  const aiMesh& mesh = sun.mesh();
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    const glm::vec3 p = toGlm(mesh.mVertices[i]);
    ASSERT_NEAR(glm::length(p), 3.0f, 0.01f) << "vertex " << i;
    ASSERT_GT(glm::dot(toGlm(mesh.mNormals[i]), p / 3.0f), 0.99f) << "vertex " << i;
  }
}

// ---------------------------------------------------------------- images

struct ImageCase {
  const char* path;
  FREE_IMAGE_FORMAT format;
  int width;
  int height;
};

class ImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageTest, DecodesAsATextureOfItsSize) {
  const ImageCase& c = GetParam();
  // A static FreeImage (the Windows build) has no codecs until it is initialised.
  hofwelt::prepareImageDecoding();
  EXPECT_EQ(FreeImage_GetFileType(c.path, 0), c.format);
  const hofwelt::ImageData image = hofwelt::readImageData(c.path, hofwelt::Mipmaps::Skip);
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, ImageTest,
    ::testing::Values(ImageCase{"Textures/cow_body.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Textures/cow_tail.jpg", FIF_JPEG, 256, 256},
                      ImageCase{"Textures/terrain_surface.jpg", FIF_JPEG, 2048, 2048},
                      ImageCase{"Textures/white_sun.jpg", FIF_JPEG, 128, 128},
                      ImageCase{"Textures/chromatic_distortion.jpg", FIF_JPEG, 256, 256},
                      ImageCase{"Textures/wasser.png", FIF_PNG, 128, 128},
                      ImageCase{"Textures/heightmap.png", FIF_PNG, 65, 65},
                      ImageCase{"Skybox/bottom.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Skybox/right.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Skybox/front.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Skybox/left.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Skybox/top.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Skybox/back.jpg", FIF_JPEG, 1024, 1024},
                      ImageCase{"Fonts/glyphs.png", FIF_PNG, 1024, 464}),
    [](const ::testing::TestParamInfo<ImageCase>& info) {
      std::string name = info.param.path;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST(DropletImageTest, RoundDropletOnATransparentBackground) {
  const hofwelt::ImageData image =
      hofwelt::readImageData("Textures/wasser.png", hofwelt::Mipmaps::Skip);
  ASSERT_FALSE(image.empty());
  auto alphaAt = [&image](int x, int row) {
    return image.pixels[(static_cast<std::size_t>(row) * image.width + x) * 4 + 3];
  };
  const int last = image.width - 1;
  const int top = image.height - 1;
  for (auto [x, row] : {std::pair{0, 0}, {last, 0}, {0, top}, {last, top}}) {
    EXPECT_EQ(alphaAt(x, row), 0) << "corner " << x << ", " << row;
  }
  EXPECT_EQ(alphaAt(image.width / 2, image.height / 2), 255);
}

}  // namespace
