// The off-screen targets and the passes that need no scene: the window-sized targets,
// the shadow map's depth pass, the sky box and the lens-flare composition, each read
// back from OpenGL after drawing.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "app/Globals.h"
#include "render/FrameBuffer.h"
#include "render/FrameRenderer.h"
#include "render/GlState.h"
#include "render/LensFlare.h"
#include "render/Mesh.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"
#include "render/Skybox.h"
#include "render/SkyboxGeometry.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "tests/support/GlTestContext.h"
#include "world/TerrainGeometry.h"

namespace hofwelt {
namespace {

using test::integerState;
using test::textureParameter;

using Rgba = std::array<std::uint8_t, 4>;

// Passes any level 0 query through, so the tests also ask it for the internal format and the depth
// bits. The texture stays bound afterwards.
GLint textureSize(GLuint texture, GLenum dimension) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint size = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, dimension, &size);
  return size;
}

// Replaces level 0 with one colour; enough for textures sampled without mipmaps.
void fillTexture(GLuint texture, int width, int height, const Rgba& color) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), color.begin(), color.end());
  // The binding outlives the call, and callers build on that: a glTexParameteri straight after
  // fillTexture acts on the texture just filled.
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
}

// Expects tightly packed RGBA rows with row 0 at the bottom, as OpenGL returns them, and x and y
// inside the image. In an image 800 wide, pixel (2, 1) starts at byte (1 * 800 + 2) * 4 = 3208.
Rgba pixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

// Takes the size from the globals at the moment of the call, so a test that changes windowWidth or
// windowHeight has to restore them first to get the whole window back.
std::vector<std::uint8_t> readWindow() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(windowWidth) * windowHeight * 4);
  glState.bindFramebuffer(0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The farmer's lens: 45 read as radians, aspect 4/3, near 0.1, far 100.
glm::mat4 farmerProjection() { return glm::perspective(45.0f, 4.0f / 3.0f, 0.1f, 100.0f); }

class FrameBufferTest : public test::GlTest {};

TEST_F(FrameBufferTest, WindowSizedClampedTargetThatTakesDrawing) {
  FrameBuffer target;
  // Both attachments must agree in size and clamping, so a lookup past one edge cannot bring in
  // texels from the opposite edge.
  for (GLuint texture : {target.colorTexture, target.depthTexture}) {
    EXPECT_EQ(textureSize(texture, GL_TEXTURE_WIDTH), windowWidth);
    EXPECT_EQ(textureSize(texture, GL_TEXTURE_HEIGHT), windowHeight);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  }
  EXPECT_EQ(textureSize(target.colorTexture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(textureSize(target.depthTexture, GL_TEXTURE_DEPTH_SIZE), 24);

  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The clear colour is context state and would carry over into later clears, so black is put back
  // before anything is read.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> pixels =
      test::readTextureRgba(target.colorTexture, width, height);
  // The last pixel of the last row shows that the clear reached the full extent of the target, not
  // just a part near the origin.
  EXPECT_EQ(pixelAt(pixels, width, width - 1, height - 1), (Rgba{0, 255, 0, 255}));
}

TEST_F(FrameBufferTest, IncompleteTargetIsFatal) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the message goes to standard output
        windowWidth = 0;
        FrameBuffer target;
      },
      testing::ExitedWithCode(1), kFrameBufferIncomplete);
}

// A strip grid of 3 rows and 2 columns facing a light on +z, with one more vertex after
// the grid at the place of the restart index, far above it: any triangle that fetches the
// restart entry as a vertex reaches up to it.
struct StripCaster {
  static constexpr int kRows = 3;
  static constexpr int kColumns = 2;
  static constexpr float kCellWidth = 40.0f;
  static constexpr float kCellHeight = 10.0f;

  static std::vector<float> positions() {
    std::vector<float> result;
    for (int i = 0; i < kRows; ++i) {
      for (int j = 0; j < kColumns; ++j) {
        result.insert(result.end(), {j * kCellWidth, i * kCellHeight, 0.0f});
      }
    }
    // Lands at x = 40, y = 2 * 10 + 50 = 70, as vertex 6 behind the six of the grid. A triangle
    // from here to the left column's vertices at y = 10 and y = 20 covers y = 40 to 45 at x = 20,
    // which is where the strip test samples (20, 42).
    result.insert(result.end(), {kCellWidth, (kRows - 1) * kCellHeight + 50.0f, 0.0f});
    return result;
  }
};

void fillWindow(float red, float green, float blue) {
  glState.bindFramebuffer(0);
  // glClear obeys the scissor box, so one left over from an earlier pass would leave part of the
  // window unfilled.
  glState.setScissor(std::nullopt);
  glClearColor(red, green, blue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // as assembly leaves it
}

// The picture keeps its start-up size in a window made larger: what the window shows
// beyond it turns black, and the picture keeps every pixel. Here the test's window
// plays the larger window and a picture of part of its size is drawn in its corner.
TEST_F(FrameBufferTest, AWindowLargerThanThePictureIsClearedOutsideItOnly) {
  const glm::ivec2 window(windowWidth, windowHeight);
  // Smaller in both directions, so there is a strip to clear on the right and another above. A
  // window of 800 by 600 gives a picture of 600 by 300.
  const glm::ivec2 picture(window.x * 3 / 4, window.y / 2);
  fillWindow(1.0f, 0.0f, 0.0f);
  // The globals play the picture's size during the call, while the argument carries the window's
  // size.
  windowWidth = picture.x;
  windowHeight = picture.y;
  clearWindowOutsidePicture(window);
  // Restored before readWindow, which would otherwise read back the picture's part alone and leave
  // the indices below out of range.
  windowWidth = window.x;
  windowHeight = window.y;
  std::vector<std::uint8_t> pixels = readWindow();
  const Rgba red{255, 0, 0, 255};
  const Rgba black{0, 0, 0, 255};
  // The samples sit on both sides of each border: picture.x - 1 is the last column kept and
  // picture.x the first one cleared, and likewise for the rows.
  EXPECT_EQ(pixelAt(pixels, window.x, 0, 0), red);
  EXPECT_EQ(pixelAt(pixels, window.x, picture.x - 1, picture.y - 1), red);
  EXPECT_EQ(pixelAt(pixels, window.x, picture.x, 0), black);
  EXPECT_EQ(pixelAt(pixels, window.x, 0, picture.y), black);
  EXPECT_EQ(pixelAt(pixels, window.x, window.x - 1, window.y - 1), black);

  // Red again, because the first half left black in the very corner that is checked next.
  fillWindow(1.0f, 0.0f, 0.0f);
  clearWindowOutsidePicture(window);  // as large as the picture: nothing to clear
  pixels = readWindow();
  EXPECT_EQ(pixelAt(pixels, window.x, window.x - 1, window.y - 1), red);
}

class ShadowMapTest : public test::GlTest {
 protected:
  void SetUp() override {
    test::GlTest::SetUp();
    shadowMap = std::make_unique<ShadowMap>();
  }
  void TearDown() override {
    // Released here, since a member left to the fixture's destructor would outlive the base
    // class's teardown.
    shadowMap.reset();
    test::GlTest::TearDown();
  }

  // `restartIndex` separates the strips of `indices`; 0 makes a triangle list.
  std::unique_ptr<scene::Mesh> makeCaster(std::vector<float> positions,
                                          std::vector<std::uint32_t> indices,
                                          std::uint32_t restartIndex = 0) {
    const std::size_t vertexCount = positions.size() / 3;
    const int indexCount = static_cast<int>(indices.size());
    return std::make_unique<scene::Mesh>(
        std::move(positions), std::vector<float>(vertexCount * 2, 0.0f),
        std::vector<float>(vertexCount * 3, 0.0f), std::move(indices), indexCount, restartIndex,
        shadowMap->shader, glm::mat4(1.0f), nullptr, "no image", 0.0f, 0.0f, 0.0f, 0.0f);
  }

  // Depth of the map at a point of the z = 0 plane, seen from a light on +z.
  float depthAt(float x, float y) {
    // Fetches the whole map on every call, which is simple and fast enough for a few samples. The
    // compare mode affects only shader lookups, so glGetTexImage still returns the stored depths.
    std::vector<float> depths(static_cast<std::size_t>(shadowMap->width) * shadowMap->height);
    glBindTexture(GL_TEXTURE_2D, shadowMap->depthTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    // The map is taken to span -100 to 100 in x and y, so both coordinates must stay below 100.
    // For x = 20 the fraction is 120 / 200 = 0.6, which is column 480 in a map 800 wide.
    const int column = static_cast<int>((x + 100.0f) / 200.0f * shadowMap->width);
    const int row = static_cast<int>((y + 100.0f) / 200.0f * shadowMap->height);
    return depths[static_cast<std::size_t>(row) * shadowMap->width + column];
  }

  std::unique_ptr<ShadowMap> shadowMap;
};

TEST_F(ShadowMapTest, DepthTextureHasTheWindowSizeAndComparesDepths) {
  EXPECT_EQ(textureSize(shadowMap->depthTexture, GL_TEXTURE_WIDTH), windowWidth);
  EXPECT_EQ(textureSize(shadowMap->depthTexture, GL_TEXTURE_HEIGHT), windowHeight);
  EXPECT_EQ(textureParameter(shadowMap->depthTexture, GL_TEXTURE_COMPARE_MODE),
            GL_COMPARE_REF_TO_TEXTURE);
  // The draw and read buffers belong to the framebuffer object, so it has to be bound while they
  // are queried. GL_NONE for both fits a target that has no colour attachment.
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->framebuffer);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(test::integerState(GL_READ_BUFFER), GL_NONE);
  EXPECT_EQ(test::integerState(GL_DRAW_BUFFER), GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(ShadowMapTest, StripsEndAtTheRestartIndexAndListsAreDrawnWhole) {
  std::unique_ptr<scene::Mesh> strips = makeCaster(
      StripCaster::positions(), gridStripIndices(StripCaster::kRows, StripCaster::kColumns),
      gridRestartIndex(StripCaster::kRows, StripCaster::kColumns));
  // One triangle facing the light, one facing away from it.
  std::unique_ptr<scene::Mesh> list =
      makeCaster({-60, -60, 0, -40, -60, 0, -50, -40, 0, -60, 60, 0, -50, 80, 0, -40, 60, 0},
                 {0, 1, 2, 3, 4, 5});
  // Whatever the pass before left behind: the pass states what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_PRIMITIVE_RESTART);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glState.forget();

  shadowMap->render(*list, *strips, glm::vec3(0.0f, 0.0f, 50.0f));

  EXPECT_LT(depthAt(20.0f, 5.0f), 1.0f) << "the first strip casts no shadow";
  EXPECT_LT(depthAt(20.0f, 15.0f), 1.0f) << "the strip after the restart casts no shadow";
  EXPECT_LT(depthAt(-50.0f, -55.0f), 1.0f) << "the triangle list casts no shadow";
  EXPECT_EQ(depthAt(-50.0f, 65.0f), 1.0f) << "a triangle facing away from the light cast one";
  EXPECT_EQ(depthAt(20.0f, 42.0f), 1.0f) << "a restart entry was fetched as a vertex";
}

class SkyboxTest : public test::GlTest {};

// One camera and the index of the face that must fill the centre of its picture.
struct SkyView {
  const char* name;
  glm::vec3 eye;
  glm::vec3 direction;
  glm::vec3 up;
  int face;
};

TEST_F(SkyboxTest, EachDirectionShowsItsFaceAndDepthStaysUntouched) {
  Skybox sky;
  // Six different colours, so a swapped pair of faces cannot pass unnoticed.
  const Rgba faceColors[kSkyboxFaceCount] = {{255, 0, 0, 255},   {0, 255, 0, 255},
                                             {0, 0, 255, 255},   {255, 255, 0, 255},
                                             {0, 255, 255, 255}, {255, 0, 255, 255}};
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    fillTexture(sky.faces[face]->texture, 2, 2, faceColors[face]);
  }
  FrameBuffer target;
  const SkyView views[] = {
      {"+z", {1, 1, 1}, {0, 0, 1}, {0, 1, 0}, 0},
      {"-z", {1, 1, 1}, {0, 0, -1}, {0, 1, 0}, 1},
      {"-x", {1, 1, 1}, {-1, 0, 0}, {0, 1, 0}, 2},
      {"+x", {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, 3},
      {"straight up", {1, 1, 1}, {0, 1, 0}, {0, 0, -1}, 4},
      {"straight down", {1, 1, 1}, {0, -1, 0}, {0, 0, 1}, 5},
      // From near one edge of the cube towards the far side, over 100 units away.
      {"far corner", {45, 1, 45}, {-1, 0, -0.8f}, {0, 1, 0}, 2},
  };
  for (const SkyView& view : views) {
    glState.bindFramebuffer(target.framebuffer);
    glState.setViewport({windowWidth, windowHeight});
    // The depth clear obeys the depth mask, so writes must be on before glClear or the depths of
    // the previous view would survive.
    glState.setDepthWrites(true);
    glState.setDepthTest(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Read as radians, 45 acts like a field of view of about 58.3 degrees, because the tangent of
    // the half angle repeats every half turn: 22.5 - 7 * pi is about 0.509.
    setUniform(sky.shader->program, "view_proj",
               farmerProjection() * glm::lookAt(view.eye, view.eye + view.direction, view.up));
    glActiveTexture(GL_TEXTURE0);
    sky.draw();

    float centreDepth = 0.0f;
    glReadPixels(windowWidth / 2, windowHeight / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                 &centreDepth);
    // Still the cleared value, so the sky hides nothing that is drawn after it.
    EXPECT_EQ(centreDepth, 1.0f) << view.name;
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels =
        test::readTextureRgba(target.colorTexture, width, height);
    // The centre pixel looks along the view direction, so its colour identifies the face that was
    // hit.
    EXPECT_EQ(pixelAt(pixels, width, width / 2, height / 2), faceColors[view.face]) << view.name;
  }
  // Sampler bindings belong to a texture unit, so the unit is chosen before the query. A sampler
  // left bound would override the parameters of every texture used on that unit later.
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(test::integerState(GL_SAMPLER_BINDING), 0);
}

class LensFlareTest : public test::GlTest {
 protected:
  void SetUp() override {
    test::GlTest::SetUp();
    // A global raw pointer that the fixture owns for the length of one test: TearDown deletes it
    // and sets it back to null.
    lensFlareShader = new Shader("lensFlare.vert", "lensFlare.frag");
    glGenTextures(2, images.data());
    flare = std::make_unique<LensFlare>(images[0], 0, images[1], 0);
    // A single white texel gives the same value wherever it is sampled, so the results do not
    // depend on the contents of an image file.
    fillTexture(flare->distortionTexture->texture, 1, 1, {255, 255, 255, 255});
  }
  void TearDown() override {
    flare.reset();
    glDeleteTextures(2, images.data());
    delete lensFlareShader;
    lensFlareShader = nullptr;
    test::GlTest::TearDown();
  }

  GLuint sceneImage() const { return images[0]; }
  GLuint lightImage() const { return images[1]; }

  // Draws one complete frame into the window and returns its pixels. Without a sunArea the flare
  // light is drawn over the whole screen.
  std::vector<std::uint8_t> compose(float brightnessHalo, float brightnessGhosts,
                                    const std::optional<UvRect>& sunArea = std::nullopt) {
    glState.bindFramebuffer(0);
    glState.setViewport({windowWidth, windowHeight});
    glState.setScissor(std::nullopt);
    glState.setDepthWrites(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flare->setBrightness({brightnessHalo, brightnessGhosts});
    flare->draw(sunArea);
    return readWindow();
  }

  void showSunAt(const UvRect& sun);

  std::array<GLuint, 2> images{};
  std::unique_ptr<LensFlare> flare;
};

// Every texel of the scene image carries its own coordinates.
Rgba coordinateColor(int x, int y) {
  // Red and green hold the low bytes, and blue packs the high bits of x above those of y, which
  // stays unique up to 4096 in each direction. Texel (300, 258) becomes 44, 2 and 1 * 16 + 1 = 17.
  return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
          static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8)), 255};
}

TEST_F(LensFlareTest, SceneImageLandsOneToOneWithTexelZeroInTheLowerLeftCorner) {
  std::vector<std::uint8_t> scene;
  for (int y = 0; y < windowHeight; ++y) {
    for (int x = 0; x < windowWidth; ++x) {
      const Rgba color = coordinateColor(x, y);
      scene.insert(scene.end(), color.begin(), color.end());
    }
  }
  glBindTexture(GL_TEXTURE_2D, sceneImage());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, windowWidth, windowHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               scene.data());
  // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete. Linear filtering also makes the test strict, as a shift of a fraction of a texel
  // would blend neighbours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  fillTexture(lightImage(), windowWidth, windowHeight, {0, 0, 0, 255});
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

  // A black light image and zero brightness add nothing, so the window should show the scene image
  // alone.
  const std::vector<std::uint8_t> window = compose(0.0f, 0.0f);

  EXPECT_EQ(pixelAt(window, windowWidth, 0, 0), coordinateColor(0, 0));
  int mismatches = 0;
  for (int y = 0; y < windowHeight; ++y) {
    for (int x = 0; x < windowWidth; ++x) {
      // Counted instead of expected one by one, so a shifted picture gives one failure and not one
      // per pixel.
      mismatches += pixelAt(window, windowWidth, x, y) != coordinateColor(x, y);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Both images of the window's size: a grey scene, and the sun as a white rectangle.
void LensFlareTest::showSunAt(const UvRect& sun) {
  fillTexture(sceneImage(), windowWidth, windowHeight, {100, 100, 100, 255});
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  std::vector<std::uint8_t> light(static_cast<std::size_t>(windowWidth) * windowHeight * 4, 0);
  for (int y = 0; y < windowHeight; ++y) {
    for (int x = 0; x < windowWidth; ++x) {
      // Tests the texel's centre. In a window 800 wide, a sun from 0.00 to 0.05 covers columns 0
      // to 39, since 39.5 / 800 is about 0.0494 and 40.5 / 800 about 0.0506.
      const glm::vec2 uv((x + 0.5f) / windowWidth, (y + 0.5f) / windowHeight);
      if (glm::all(glm::greaterThanEqual(uv, sun.min)) && glm::all(glm::lessThanEqual(uv, sun.max)))
        std::fill_n(light.begin() + (static_cast<std::ptrdiff_t>(y) * windowWidth + x) * 4, 4, 255);
    }
  }
  glBindTexture(GL_TEXTURE_2D, lightImage());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, windowWidth, windowHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               light.data());
  // As the game's targets: a sun at one edge must not wrap round to the other.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Drawing the flare light only where the sun can scatter gives the very same picture.
TEST_F(LensFlareTest, ScatteredLightDrawnAroundTheSunAloneMatchesTheWholeScreen) {
  // One sun well away from the centre, one close to it, one covering it and one touching the left
  // edge, where the area around the sun is cut off by the screen.
  const UvRect suns[] = {{{0.70f, 0.64f}, {0.76f, 0.72f}},
                         {{0.53f, 0.58f}, {0.59f, 0.66f}},
                         {{0.46f, 0.46f}, {0.52f, 0.53f}},
                         {{0.00f, 0.10f}, {0.05f, 0.16f}}};
  for (const UvRect& sun : suns) {
    showSunAt(sun);
    const std::vector<std::uint8_t> everywhere = compose(0.6f, 0.9f);
    // Same brightness as the line before, so the restricted area is the only difference between
    // the two pictures.
    const std::vector<std::uint8_t> aroundTheSun = compose(0.6f, 0.9f, sun);
    int differences = 0;
    for (std::size_t i = 0; i < everywhere.size(); ++i)
      differences += everywhere[i] != aroundTheSun[i];
    EXPECT_EQ(differences, 0) << "sun at " << sun.min.x << ", " << sun.min.y;
  }
}

// The sun right of and above the centre.
TEST_F(LensFlareTest, GhostsMirrorTheSunThroughTheCentreAndNeverDarken) {
  // Mirrored through the centre, this rectangle falls on 0.22 to 0.3125 across and 0.282 to 0.375
  // up, wholly inside the quarter that farSideLight adds up.
  showSunAt({{0.6875f, 0.625f}, {0.78f, 0.718f}});

  // Brightness over the lower left quarter, the far side of the centre from the sun.
  auto farSideLight = [](const std::vector<std::uint8_t>& window) {
    long sum = 0;
    for (int y = 0; y < windowHeight / 2; ++y) {
      for (int x = 0; x < windowWidth / 2; ++x) sum += pixelAt(window, windowWidth, x, y)[0];
    }
    return sum;
  };
  // The sum if each pixel keeps the scene's grey of 100. A window of 800 by 600 gives 100 * 400 *
  // 300 = 12,000,000.
  const long plainScene = 100L * (windowWidth / 2) * (windowHeight / 2);
  // Negative brightness must act as no light at all; if it were subtracted, the sum would drop
  // below the plain scene.
  EXPECT_EQ(farSideLight(compose(-0.3f, -0.3f)), plainScene);
  // The halo is at zero here, so the extra light has to come from the ghosts.
  EXPECT_GT(farSideLight(compose(0.0f, 1.0f)), plainScene);
  // Once the sun leaves the centre, the light scattered before must not linger.
  EXPECT_EQ(farSideLight(compose(-0.3f, -0.3f)), plainScene);
  const std::vector<std::uint8_t> window = compose(-0.3f, -0.3f);
  // The point at 23/32 and 21/32 lies inside the sun, which must stay white even when halo and
  // ghosts are off.
  EXPECT_EQ(pixelAt(window, windowWidth, windowWidth * 23 / 32, windowHeight * 21 / 32),
            (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace hofwelt
