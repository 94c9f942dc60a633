// Image files decoded by content and uploaded as mipmapped RGBA8 textures, read back from
// the driver. The images are written at test time.
#include "render/Texture.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/GlTestContext.h"
#include "tests/support/PictureFile.h"
#include "tests/support/ScratchFiles.h"

namespace hofwelt {
namespace {

using test::Rgba;

// Rows bottom first, as FreeImage and OpenGL both count them.
void savePicture(const std::string& path, FREE_IMAGE_FORMAT format, int bitsPerPixel, int width,
                 int height, const std::vector<Rgba>& pixels) {
  // The list must hold width * height pixels, as the index is not checked. In a picture 3 wide,
  // pixel (1, 1) is entry 4.
  test::savePicture(path, format, bitsPerPixel, width, height,
                    [&](int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; });
}

// Leaves the texture bound to the active unit, which callers here build on. A level that was never
// uploaded has size 0, and that is how the tests see that it is absent.
GLint levelSize(GLuint texture, GLint level, GLenum dimension) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint size = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, dimension, &size);
  return size;
}

// GoogleTest builds a new fixture for each test, so each has a ScratchFiles object of its own.
class TextureTest : public test::GlTest {
 protected:
  test::ScratchFiles scratch;
};

TEST_F(TextureTest, JpegBecomesOpaqueRgbaWithMipmaps) {
  const std::string path = scratch.path("meadow.jpg");
  // The pixels are given alpha 0, but a 24 bit picture has no alpha to store, so the 255 expected
  // below must come from loading.
  savePicture(path, FIF_JPEG, 24, 64, 32, std::vector<Rgba>(64 * 32, Rgba{40, 160, 60, 0}));
  Texture texture(path, GL_TEXTURE0);

  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> pixels = test::readTextureRgba(texture.texture, width, height);
  ASSERT_EQ(width, 64);
  ASSERT_EQ(height, 32);
  // Alpha is the fourth byte of each texel: 3, 7, 11 and so on.
  for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) ASSERT_EQ(pixels[alpha], 255);
  EXPECT_NEAR(pixels[1], 160, 8);  // JPEG is lossy; the channel order must still hold
  EXPECT_EQ(levelSize(texture.texture, 1, GL_TEXTURE_WIDTH), 32);
  EXPECT_EQ(levelSize(texture.texture, 1, GL_TEXTURE_HEIGHT), 16);
}

// The size queries come first because they also bind the texture that glGetTexImage reads. The
// buffer has no room for padding between rows, so packing is set to single bytes whatever was set
// before.
std::vector<std::uint8_t> readLevelRgba(GLuint texture, GLint level) {
  const GLint width = levelSize(texture, level, GL_TEXTURE_WIDTH);
  const GLint height = levelSize(texture, level, GL_TEXTURE_HEIGHT);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Every level down to 1 x 1 holds the rounded means of the 2 x 2 texels above it.
TEST_F(TextureTest, MipmapLevelsAreTheRoundedMeansOfTheLevelAbove) {
  const std::string path = scratch.path("chain.png");
  savePicture(path, FIF_PNG, 32, 4, 2,
              {{0, 0, 0, 255},
               {0, 0, 0, 255},
               {10, 20, 30, 40},
               {11, 21, 31, 41},
               {0, 0, 0, 255},
               {255, 0, 0, 255},
               {12, 22, 32, 42},
               {13, 23, 33, 43}});
  Texture texture(path, GL_TEXTURE0);

  // Left block: red is 255 / 4 = 63.75, so 64. Right block: 10 + 11 + 12 + 13 = 46, and 46 / 4 =
  // 11.5 goes up to 12. Cutting off the fraction would give 63 and 11.
  EXPECT_EQ(readLevelRgba(texture.texture, 1),
            (std::vector<std::uint8_t>{64, 0, 0, 255, 12, 22, 32, 42}));
  // Level 1 is only one texel high, so two texels are averaged instead of four: red (64 + 12) / 2
  // = 38, alpha (255 + 42) / 2 = 148.5, so 149.
  EXPECT_EQ(readLevelRgba(texture.texture, 2), (std::vector<std::uint8_t>{38, 11, 16, 149}));
  EXPECT_EQ(levelSize(texture.texture, 3, GL_TEXTURE_WIDTH), 0);  // no level below 1 x 1
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The sky's faces get no chain: nothing below the picture, and a filter that reads none,
// so that the texture is complete without one.
TEST_F(TextureTest, WithoutMipmapsOnlyThePictureIsUploadedAndFilteredLinearly) {
  const std::string path = scratch.path("face.png");
  savePicture(path, FIF_PNG, 32, 4, 4, std::vector<Rgba>(16, Rgba{1, 2, 3, 4}));
  Texture texture(path, GL_TEXTURE0, Mipmaps::Skip);

  EXPECT_EQ(levelSize(texture.texture, 0, GL_TEXTURE_WIDTH), 4);
  EXPECT_EQ(levelSize(texture.texture, 1, GL_TEXTURE_WIDTH), 0);
  GLint minification = 0;
  // Reads the filter of whichever texture is bound, which is this one after the levelSize calls
  // above.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
  EXPECT_EQ(minification, GL_LINEAR);
}

// The content is PNG in spite of the name, and PNG is lossless, so the bytes can be compared
// exactly. The blue pixel with alpha 0 must keep its blue, so colours may not be multiplied by
// alpha on the way.
TEST_F(TextureTest, PngNamedJpgLoadsExactlyWithRowsBottomFirst) {
  const std::vector<Rgba> picture = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                                     {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}};
  const std::string path = scratch.path("misnamed.jpg");
  savePicture(path, FIF_PNG, 32, 3, 2, picture);
  Texture texture(path, GL_TEXTURE0);

  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> pixels = test::readTextureRgba(texture.texture, width, height);
  ASSERT_EQ(width, 3);
  ASSERT_EQ(height, 2);
  // The list and the texture both run along the bottom row first, so entry 3 is the left pixel of
  // the upper row.
  for (std::size_t i = 0; i < picture.size(); ++i) {
    EXPECT_EQ(pixels[4 * i + 0], picture[i].red) << "pixel " << i;
    EXPECT_EQ(pixels[4 * i + 1], picture[i].green) << "pixel " << i;
    EXPECT_EQ(pixels[4 * i + 2], picture[i].blue) << "pixel " << i;
    EXPECT_EQ(pixels[4 * i + 3], picture[i].alpha) << "pixel " << i;
  }
}

TEST_F(TextureTest, UnreadableFilesGiveEmptyTexturesSilently) {
  const std::string notAnImage = scratch.write("notes.png", "plain text, no picture\n");
  for (const std::string& path : {scratch.path("missing.jpg"), notAnImage}) {
    SCOPED_TRACE(path);
    // Only the constructor runs between the captures and their collection. Both must be collected
    // in each round, as GoogleTest allows one capture of a stream at a time.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Texture texture(path, GL_TEXTURE0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A name counts as a texture only once it has been bound, so the object exists although no
    // image was uploaded to it.
    EXPECT_TRUE(glIsTexture(texture.texture));
    EXPECT_EQ(levelSize(texture.texture, 0, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(levelSize(texture.texture, 0, GL_TEXTURE_HEIGHT), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(TextureTest, LeavesTheGivenUnitActiveWithTheTextureBound) {
  const std::string path = scratch.path("small.png");
  savePicture(path, FIF_PNG, 32, 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 4}));
  for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE0}) {
    // Starts from a unit that is neither of the two asked for, so the constructor has to switch.
    // Without this, GL_TEXTURE0 could pass merely by being the default.
    glActiveTexture(GL_TEXTURE1);
    Texture texture(path, unit);
    EXPECT_EQ(test::integerState(GL_ACTIVE_TEXTURE), static_cast<GLint>(unit));
    // This binding is that of the active unit, so it relies on the check above.
    EXPECT_EQ(test::integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture.texture));
  }
}

TEST_F(TextureTest, DeletingReleasesTextureAndSampler) {
  // Made with new so that the test chooses the moment of destruction. A missing file is enough, as
  // the texture and sampler are made all the same.
  auto* texture = new Texture(scratch.path("missing.jpg"), GL_TEXTURE0);
  // The names are copied out because the object is gone by the time they are checked.
  const GLuint name = texture->texture;
  const GLuint sampler = texture->sampler;
  // Without this, the last check would also hold for a sampler that never existed.
  ASSERT_TRUE(glIsSampler(sampler));
  delete texture;
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_FALSE(glIsSampler(sampler));
}

}  // namespace
}  // namespace hofwelt
