// The whole frame over the assembled scene: the matrices the scene program gets, what
// one frame hands the next, the sampling modes, and pictures read back from the scene
// target (the cow's shadow on the meadow, the sky through a cleared mask patch, the cow
// and the meadow drawn in either order).
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "app/Globals.h"
#include "app/Scene.h"
#include "base/GameFiles.h"
#include "render/AlphaMask.h"
#include "render/FrameBuffer.h"
#include "render/FrameRenderer.h"
#include "render/GlState.h"
#include "render/Mesh.h"
#include "render/Particles.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"
#include "render/Skybox.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "tests/support/FilterCases.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/Near.h"
#include "world/Cow.h"
#include "world/Farmer.h"
#include "world/Light.h"
#include "world/StartPlaces.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

using test::isNear;

glm::mat4 uniformMatrix(const Shader& shader, const char* name) {
  glm::mat4 value(0.0f);
  glGetUniformfv(shader.program, glGetUniformLocation(shader.program, name), glm::value_ptr(value));
  return value;
}

float uniformFloat(const Shader& shader, const char* name) {
  GLfloat value = 0.0f;
  glGetUniformfv(shader.program, glGetUniformLocation(shader.program, name), &value);
  return value;
}

// Mean of red, green and blue over a square of pixels around a point of a picture.
double brightnessAround(const std::vector<std::uint8_t>& pixels, glm::ivec2 centre,
                        int radius = 3) {
  double sum = 0.0;
  int count = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
      const std::size_t offset = (static_cast<std::size_t>(y) * windowWidth + x) * 4;
      sum += (pixels[offset] + pixels[offset + 1] + pixels[offset + 2]) / 3.0;
      ++count;
    }
  }
  return sum / count;
}

class RenderPassesTest : public test::GlTest {
 protected:
  static void SetUpTestSuite() {
    test::ensureGlContext();
    assembleScene();
    startSettings = renderSettings;
  }

  static void TearDownTestSuite() { teardownScene(); }

  void SetUp() override {
    test::GlTest::SetUp();
    renderSettings = startSettings;
    placeCow(glm::vec3(60.0f, 1.0f, 60.0f));  // out of the way unless a test needs her
  }

  // The farmer's camera, without reading the mouse and keys.
  void lookFrom(const glm::vec3& eye, const glm::vec3& target) {
    farmer->position = eye;
    farmer->projectionMatrix = glm::perspective(45.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    farmer->viewMatrix = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    applyCamera(describeFrame({farmer->projectionMatrix, farmer->viewMatrix}));
  }

  // One frame's passes over the scene as it stands, seen by the camera last applied.
  static void drawFrame() { renderFrame(describeFrame(*cameraMatrices)); }

  // Moves the cow's body; her update makes her meshes and culling box follow it.
  void placeCow(const glm::vec3& position) {
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(position.x, position.y, position.z));
    cow->body->setWorldTransform(transform);
    cow->body->getMotionState()->setWorldTransform(transform);
    cow->update(0.0f);
  }

  // A vertex of the drawn meadow in world space, away from its edges.
  glm::vec3 meadowPoint(int rowOffset, int columnOffset) const {
    const int row = terrain->rows / 2 + rowOffset;
    const int column = terrain->columns / 2 + columnOffset;
    const float height =
        terrain->heights[static_cast<std::size_t>(row) * terrain->columns + column];
    const glm::vec4 local(column - 0.5f, height, row - 0.5f, 1.0f);
    return glm::vec3(terrain->mesh->model * local);
  }

  glm::ivec2 pixelOf(const glm::vec3& world) const {
    const glm::vec4 clip = farmer->projectionMatrix * farmer->viewMatrix * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(windowWidth, windowHeight));
  }

  // The debug switches as the game starts, which each test begins with.
  inline static RenderSettings startSettings;

  std::vector<std::uint8_t> sceneImage() const {
    int width = 0;
    int height = 0;
    return test::readTextureRgba(sceneFrameBuffer->colorTexture, width, height);
  }
};

TEST_F(RenderPassesTest, UpdateHandsTheFarmersCameraToEveryProgramTheCullingAndTheFrame) {
  const FrameView frame = updateFrame(1.0f / 60.0f);

  const glm::mat4 projection = scene::currentProjectionMatrix();
  const glm::mat4 view = scene::currentViewMatrix();
  for (const Shader* program : {maskShader, debugShader, simpleShader, skybox->shader}) {
    EXPECT_TRUE(isNear(uniformMatrix(*program, "view_proj"), projection * view));
  }
  EXPECT_EQ(cameraMatrices->projection, projection);
  EXPECT_EQ(cameraMatrices->view, view);
  EXPECT_EQ(frame.viewProjection, projection * view);
}

// The burst belongs to the frame whose update saw Space held, and to no later one.
TEST_F(RenderPassesTest, SprayingReachesTheFrameOfTheUpdateThatSawSpace) {
  const std::function<scene::FarmerInput()> windowInput = farmer->inputSource;
  const auto holdSpace = [](bool held) {
    farmer->inputSource = [held] {
      scene::FarmerInput input;
      input.spray = held;
      return input;
    };
  };
  holdSpace(true);
  const FrameView spraying = updateFrame(1.0f / 60.0f);
  const int flagAfterUpdate = farmer->spraying;
  holdSpace(false);
  const FrameView after = updateFrame(1.0f / 60.0f);
  farmer->inputSource = windowInput;

  EXPECT_TRUE(spraying.spawnWater);
  EXPECT_EQ(flagAfterUpdate, 0);
  EXPECT_FALSE(after.spawnWater);
}

struct CullingCase {
  bool frustumCulling;
  glm::vec3 cowOffset;  // from the eye, which looks along -z
  bool cowMayBeVisible;
};

TEST_F(RenderPassesTest, FrameCullsTheCowOnlyWithCullingOnAndHerOutOfView) {
  const CullingCase cases[] = {
      {false, {0.0f, 0.0f, 10.0f}, true},
      {true, {0.0f, 0.0f, 10.0f}, false},
      {true, {0.0f, 0.0f, -10.0f}, true},
  };
  const glm::vec3 eye(1.0f, 20.0f, 1.0f);
  lookFrom(eye, eye + glm::vec3(0.0f, 0.0f, -1.0f));
  for (const CullingCase& test : cases) {
    renderSettings.frustumCulling = test.frustumCulling;
    placeCow(eye + test.cowOffset);
    const FrameView frame = describeFrame(*cameraMatrices);
    EXPECT_EQ(frame.cowMayBeVisible, test.cowMayBeVisible)
        << "culling " << test.frustumCulling << ", cow at z " << test.cowOffset.z;
  }
}

// The scene program reaches the sun's map through matrices the shadow pass made in the
// frame before, which the first frame has none of: seen from above, the patch of meadow
// under a cow hung between it and the sun lies in her shadow from the first frame on.
TEST_F(RenderPassesTest, CowsShadowFallsUnderHerFromTheFirstFrameOn) {
  const glm::vec3 patch = meadowPoint(8, 10);
  lookFrom(patch + glm::vec3(0.0f, 3.0f, 0.8f), patch);
  const glm::ivec2 patchPixel = pixelOf(patch);
  drawFrame();
  const double lit = brightnessAround(sceneImage(), patchPixel);

  delete shadowMap;
  shadowMap = new ShadowMap();  // a first frame again
  placeCow(patch + glm::normalize(sun->position()) * 4.0f);
  for (int frame = 1; frame <= 3; ++frame) {
    drawFrame();
    const double shadowed = brightnessAround(sceneImage(), patchPixel);
    EXPECT_LT(shadowed, 0.75 * lit)
        << "frame " << frame << ": lit " << lit << ", shadowed " << shadowed;
  }
}

// Wireframe and a resized window reach neither the next frame's shadow pass nor its
// targets, and the next composition gets the flare for where the sun is now.
TEST_F(RenderPassesTest, FrameEndsFilledAtStartUpSizeWithTheNextFlareSet) {
  renderSettings.wireframe = true;
  glfwSetWindowSize(window, 320, 200);  // resizing or minimising keeps the start-up size
  const glm::vec3 eye = kFarmerStart;
  lookFrom(eye, sun->position());

  drawFrame();

  std::array<GLint, 2> polygonMode{};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode.data());
  EXPECT_EQ(polygonMode[0], GL_FILL);
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, windowWidth, windowHeight}));
  // The sun in the middle of the view: the next composition gets the full flare.
  EXPECT_NEAR(uniformFloat(*lensFlareShader, "brightnessHalo"), 0.7f, 1e-4f);
  EXPECT_NEAR(uniformFloat(*lensFlareShader, "brightnessGhosts"), 1.0f, 1e-4f);
  glfwSetWindowSize(window, windowWidth, windowHeight);
}

TEST_F(RenderPassesTest, SamplingModesReachTheTerrainCowAndWaterImages) {
  const Texture* images[] = {terrain->mesh->materialTexture, cow->bodyMesh->materialTexture,
                             cow->tailMesh->materialTexture, farmer->particles->waterTexture};
  lookFrom(kFarmerStart, glm::vec3(1.0f, 1.0f, -10.0f));
  for (const test::FilterCase& mode : test::kFilterCases) {
    renderSettings.bilinearSampling = mode.bilinearSampling;
    renderSettings.mipmapMode = mode.mipmapMode;
    drawFrame();
    for (const Texture* image : images) {
      glBindTexture(GL_TEXTURE_2D, image->texture);
      GLint minFilter = 0;
      GLint magFilter = 0;
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
      EXPECT_EQ(minFilter, mode.minFilter) << mode.bilinearSampling << " " << mode.mipmapMode;
      EXPECT_EQ(magFilter, mode.magFilter) << mode.bilinearSampling << " " << mode.mipmapMode;
    }
  }
}

// The camera looks almost straight down at a patch of meadow; the cow hangs between
// the patch and the sun, on the line along which the sun's map looks (from the sun to the
// world origin), outside the view: frustum culling skips her in the scene pass while
// the shadow pass still draws her.
TEST_F(RenderPassesTest, CowOutsideTheViewStillShadowsTheMeadow) {
  renderSettings.frustumCulling = true;
  const glm::vec3 patch = meadowPoint(8, 10);
  lookFrom(patch + glm::vec3(0.0f, 3.0f, 0.8f), patch);
  const glm::ivec2 patchPixel = pixelOf(patch);

  drawFrame();
  const double lit = brightnessAround(sceneImage(), patchPixel);
  placeCow(patch + glm::normalize(sun->position()) * 4.0f);
  ASSERT_FALSE(isInFrustum(cow->cullingCorners));
  drawFrame();
  const double shadowed = brightnessAround(sceneImage(), patchPixel);

  EXPECT_LT(shadowed, 0.75 * lit) << "lit " << lit << ", shadowed " << shadowed;
}

// The cow hangs between a patch of meadow and the sun as above, in view this time,
// while her masks say how far she has faded; her opacity stays where her own drawing
// does not carry the fade on. A quarter-unit shadow texel covers some 18 pixels from 10
// units up, so a square of 41 pixels averages the dithered pattern of a half-faded cow.
TEST_F(RenderPassesTest, CowsShadowFadesWithHer) {
  const glm::vec3 patch = meadowPoint(8, 10);
  lookFrom(patch + glm::vec3(0.0f, 10.0f, 0.8f), patch);
  const glm::ivec2 patchPixel = pixelOf(patch);
  constexpr int kRadius = 20;
  const auto patchBrightness = [&] {
    drawFrame();
    return brightnessAround(sceneImage(), patchPixel, kRadius);
  };
  const auto setMasks = [](std::uint8_t alpha) {
    for (AlphaMask* mask : {cow->bodyMesh->alphaMask, cow->tailMesh->alphaMask}) {
      mask->setAlpha(alpha);
      mask->upload();
    }
  };

  const double lit = patchBrightness();
  placeCow(patch + glm::normalize(sun->position()) * 4.0f);
  const double shadowed = patchBrightness();
  setMasks(134);  // half way through her fade
  const double thinned = patchBrightness();
  cow->opacity = 0;
  setMasks(0);
  const double gone = patchBrightness();
  cow->opacity = 255;
  setMasks(255);

  ASSERT_LT(shadowed, 0.75 * lit) << "lit " << lit << ", shadowed " << shadowed;
  const double depth = lit - shadowed;
  EXPECT_GT(thinned, shadowed + 0.2 * depth) << "thinned " << thinned;
  EXPECT_LT(thinned, lit - 0.2 * depth) << "thinned " << thinned;
  EXPECT_NEAR(gone, lit, 0.05 * depth) << "the faded cow still casts a shadow";
}

// Paints the whole sky one colour while it lives, so that sky and meadow cannot be
// mistaken for each other whatever the sky images show.
class SolidSky {
 public:
  SolidSky() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kColor.data());
    for (std::size_t face = 0; face < skybox->faces.size(); ++face) {
      originals[face] = skybox->faces[face]->texture;
      skybox->faces[face]->texture = texture;
    }
  }
  ~SolidSky() {
    for (std::size_t face = 0; face < skybox->faces.size(); ++face) {
      skybox->faces[face]->texture = originals[face];
    }
    glDeleteTextures(1, &texture);
  }
  SolidSky(const SolidSky&) = delete;
  SolidSky& operator=(const SolidSky&) = delete;

  static constexpr std::array<std::uint8_t, 4> kColor = {255, 0, 255, 255};

 private:
  GLuint texture = 0;
  std::array<GLuint, 6> originals{};
};

std::array<std::uint8_t, 4> pixelAt(const std::vector<std::uint8_t>& pixels, glm::ivec2 pixel) {
  const std::size_t offset = (static_cast<std::size_t>(pixel.y) * windowWidth + pixel.x) * 4;
  return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

TEST_F(RenderPassesTest, ClearedMaskPatchShowsTheSkyThroughTheMeadow) {
  const SolidSky sky;
  const int rowOffset = 6;
  const int columnOffset = -4;
  const glm::vec3 patch = meadowPoint(rowOffset, columnOffset);
  lookFrom(patch + glm::vec3(2.0f, 4.0f, 3.0f), patch);
  const glm::ivec2 patchPixel = pixelOf(patch);
  drawFrame();
  EXPECT_NE(pixelAt(sceneImage(), patchPixel), SolidSky::kColor);

  // Mask columns follow the terrain's first texture coordinate (grid rows), mask rows the
  // second (grid columns).
  AlphaMask& mask = *terrain->mesh->alphaMask;
  const int maskColumn = (terrain->rows / 2 + rowOffset) * mask.columns / terrain->rows;
  const int maskRow = (terrain->columns / 2 + columnOffset) * mask.rows / terrain->columns;
  for (int row = maskRow - 20; row < maskRow + 20; ++row) {
    for (int column = maskColumn - 20; column < maskColumn + 20; ++column) {
      mask.pixels[mask.alphaOffset(row, column)] = 0;
    }
  }
  mask.upload();
  drawFrame();
  const std::vector<std::uint8_t> cleared = sceneImage();
  mask.setAlpha(255);
  mask.upload();

  EXPECT_EQ(pixelAt(cleared, patchPixel), SolidSky::kColor);
  EXPECT_NE(pixelAt(cleared, patchPixel + glm::ivec2(0, 300)), SolidSky::kColor)
      << "meadow outside the patch vanished";
}

TEST_F(RenderPassesTest, CowInFrontOfTheSunHidesItFromTheFlare) {
  const glm::vec3 eye = kFarmerStart;
  lookFrom(eye, sun->position());
  const glm::ivec2 centre(windowWidth / 2, windowHeight / 2);
  int width = 0;
  int height = 0;
  drawFrame();
  const std::vector<std::uint8_t> open =
      test::readTextureRgba(lightSourceFrameBuffer->colorTexture, width, height);
  placeCow(eye + glm::normalize(sun->position() - eye) * 3.0f);
  drawFrame();
  const std::vector<std::uint8_t> hidden =
      test::readTextureRgba(lightSourceFrameBuffer->colorTexture, width, height);

  EXPECT_GT(brightnessAround(open, centre), 200.0);
  EXPECT_LT(brightnessAround(hidden, centre), 5.0);
}

// Clears `framebuffer` and states what the scene pass's draws find: depth tested and
// written, opaque, filled, nothing culled or scissored.
void startDrawingInto(GLuint framebuffer) {
  glState.bindFramebuffer(framebuffer);
  glState.setViewport({windowWidth, windowHeight});
  glState.setScissor(std::nullopt);
  glState.setDepthWrites(true);
  glState.setDepthTest(true);
  glState.setBlending(false);
  glState.setBackFaceCulling(false);
  glState.setWireframe(false);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawTerrainMesh() {
  setUniform(maskShader->program, "model", terrain->mesh->model);
  terrain->mesh->drawMode(GL_TRIANGLE_STRIP);
}

void drawCow() { cow->draw(); }

// The draws, in the order given, into a fresh target of the window's size.
std::vector<std::uint8_t> pictureOf(std::initializer_list<void (*)()> draws) {
  FrameBuffer target;
  startDrawingInto(target.framebuffer);
  for (void (*draw)() : draws) draw();
  int width = 0;
  int height = 0;
  return test::readTextureRgba(target.colorTexture, width, height);
}

int pixelsThatDiffer(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int count = 0;
  for (std::size_t offset = 0; offset + 3 < a.size(); offset += 4) {
    count += !std::equal(a.begin() + offset, a.begin() + offset + 4, b.begin() + offset);
  }
  return count;
}

// Mirla's body uploaded a vertex for every corner, for as long as this lives: her
// vertex numbers then run past the terrain's restart index, where a restart left on by
// the terrain's strips would cut her triangle lists. Her joined vertices stay below it,
// but a finer model would not.
class BodyWithAVertexPerCorner {
 public:
  BodyWithAVertexPerCorner() : joined(cow->bodyMesh) {
    std::vector<std::uint32_t> corners(joined->positions.size() / 3);
    std::iota(corners.begin(), corners.end(), 0u);
    const glm::vec3& specular = joined->specularColor;
    perCorner = new scene::Mesh(joined->positions, joined->uvs, joined->normals, corners,
                                static_cast<int>(corners.size()), 0, joined->shader, joined->model,
                                joined->body, files::kCowBodyImage.path, joined->shininess,
                                specular.r, specular.g, specular.b);
    perCorner->alphaMask = joined->alphaMask;
    cow->bodyMesh = perCorner;
  }
  ~BodyWithAVertexPerCorner() {
    cow->bodyMesh = joined;
    delete perCorner;
  }
  BodyWithAVertexPerCorner(const BodyWithAVertexPerCorner&) = delete;
  BodyWithAVertexPerCorner& operator=(const BodyWithAVertexPerCorner&) = delete;

  // Whether the cow's vertex numbers reach the terrain's restart index.
  static bool reachesTheTerrainsRestart() {
    return static_cast<GLuint>(cow->bodyMesh->uploadedVertexCount) > terrain->mesh->restartIndex;
  }

 private:
  scene::Mesh* joined;
  scene::Mesh* perCorner = nullptr;
};

// Whatever primitive restart the draws before them left, the cow and the terrain give one
// picture in either order: the terrain's strips need a restart index, and the cow's index
// lists may run past it. In a frame the shadow pass leaves the terrain's index for the cow.
TEST_F(RenderPassesTest, CowAndTerrainGiveOnePictureWhateverRestartWasLeft) {
  const auto terrainRestart = static_cast<GLuint>(terrain->rows * terrain->columns);
  const BodyWithAVertexPerCorner body;
  ASSERT_TRUE(BodyWithAVertexPerCorner::reachesTheTerrainsRestart())
      << "a cow this small cannot meet the terrain's restart index";
  const glm::vec3 cowPosition = meadowPoint(0, 0) + glm::vec3(0.0f, 3.0f, 0.0f);
  placeCow(cowPosition);
  lookFrom(cowPosition + glm::vec3(0.0f, 2.0f, 5.0f), cowPosition);
  drawFrame();  // the light, the camera and the shadow map the scene program reads

  struct RestartCase {
    const char* name;
    GLuint restartLeftBefore;  // 0: off
    std::initializer_list<void (*)()> draws;
  };
  const RestartCase cases[] = {
      {"cow first, restart off", 0, {drawCow, drawTerrainMesh}},
      {"cow last, restart off", 0, {drawTerrainMesh, drawCow}},
      {"cow first, the terrain's restart left", terrainRestart, {drawCow, drawTerrainMesh}},
      {"cow last, the terrain's restart left", terrainRestart, {drawTerrainMesh, drawCow}},
      {"cow first, another restart left", 7, {drawCow, drawTerrainMesh}},
      {"cow last, another restart left", 7, {drawTerrainMesh, drawCow}},
  };
  const std::vector<std::uint8_t> meadowOnly = pictureOf({drawTerrainMesh});
  glState.setPrimitiveRestart(0);
  const std::vector<std::uint8_t> reference = pictureOf({drawCow, drawTerrainMesh});
  EXPECT_GT(pixelsThatDiffer(reference, meadowOnly), 1000) << "the cow is not in the picture";
  for (const RestartCase& restartCase : cases) {
    glState.setPrimitiveRestart(restartCase.restartLeftBefore);
    EXPECT_EQ(pixelsThatDiffer(pictureOf(restartCase.draws), reference), 0) << restartCase.name;
  }
  glState.setPrimitiveRestart(0);
}

}  // namespace
}  // namespace hofwelt
