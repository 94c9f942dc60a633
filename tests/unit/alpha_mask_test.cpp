// The opacity mask: its main-memory pixels, what reaches the GPU at each upload, and that
// uploading again and again keeps to one texture.
#include "render/AlphaMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/GlTestContext.h"

namespace hofwelt {
namespace {

using test::integerState;
using test::textureParameter;

// The mask's expected side in texels; offsets and counts below are worked out from it.
constexpr int kSide = 500;

// Alpha bytes of one mipmap level, bottom row first.
std::vector<std::uint8_t> readAlpha(GLuint texture, GLint level) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0;
  GLint height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height);
  // The default alignment of 4 would pad the 250-byte rows of level 1 to 252 and write past the
  // end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  return alpha;
}

// An empty vector fails, so a level that read back with no texels cannot pass as uniform.
bool allEqual(const std::vector<std::uint8_t>& bytes, std::uint8_t value) {
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(),
                                       [value](std::uint8_t byte) { return byte == value; });
}

// Creates a name and frees it at once, to show how far the driver's numbering has got without
// keeping a texture.
GLuint nextTextureName() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glDeleteTextures(1, &name);
  return name;
}

using AlphaMaskTest = test::GlTest;

TEST_F(AlphaMaskTest, StartsFullyOpaqueAtFiveHundredSquare) {
  AlphaMask mask;
  ASSERT_EQ(mask.pixels.size(), 4u * kSide * kSide);
  std::vector<std::uint8_t> alphaBytes;
  // Alpha is the last of each pixel's four bytes, hence the start at 3 and the step of 4.
  for (std::size_t offset = 3; offset < mask.pixels.size(); offset += 4) {
    alphaBytes.push_back(mask.pixels[offset]);
  }
  EXPECT_TRUE(allEqual(alphaBytes, 255));
  const std::vector<std::uint8_t> uploaded = readAlpha(mask.texture, 0);
  EXPECT_EQ(uploaded.size(), static_cast<std::size_t>(kSide * kSide));
  EXPECT_TRUE(allEqual(uploaded, 255));
}

TEST_F(AlphaMaskTest, SetAlphaReachesTheGpuOnlyAtUpload) {
  AlphaMask mask;
  mask.setAlpha(0);
  // The texture must still hold the opaque pixels from construction, as only main memory has
  // changed.
  EXPECT_TRUE(allEqual(readAlpha(mask.texture, 0), 255));
  mask.upload();
  EXPECT_TRUE(allEqual(readAlpha(mask.texture, 0), 0));
  EXPECT_TRUE(allEqual(readAlpha(mask.texture, 1), 0)) << "mipmaps built from the old pixels";
  // Halving 500 and rounding down gives 250, 125, 62, 31, 15, 7, 3 and 1, so level 8 is the last.
  EXPECT_TRUE(allEqual(readAlpha(mask.texture, 8), 0)) << "the 1 x 1 level kept old pixels";
}

TEST_F(AlphaMaskTest, RowZeroColumnLastIsTheBottomRightTexel) {
  AlphaMask mask;
  mask.pixels[mask.alphaOffset(0, kSide - 1)] = 0;
  mask.upload();
  const std::vector<std::uint8_t> alpha = readAlpha(mask.texture, 0);
  EXPECT_EQ(alpha[kSide - 1], 0);  // texel x = 499 (s near 1), y = 0 (t near 0)
  // Exactly one zero shows that the offset addressed a single texel and that no other changed.
  EXPECT_EQ(std::count(alpha.begin(), alpha.end(), 0), 1);
}

// The terrain uploads only the rows a patch touched: those reach the texture and its
// mipmaps, rows outside the range keep what was uploaded before.
TEST_F(AlphaMaskTest, UploadRowsCopiesOnlyTheGivenRowsAndRebuildsTheMipmaps) {
  AlphaMask mask;
  for (int column = 0; column < kSide; ++column) {
    // Row 10 is changed in main memory as well but lies outside the uploaded range, so it shows
    // whether the upload copies too much.
    for (int row : {10, 300, 301}) mask.pixels[mask.alphaOffset(row, column)] = 0;
  }
  mask.uploadRows(300, 2);
  const std::vector<std::uint8_t> alpha = readAlpha(mask.texture, 0);
  EXPECT_EQ(alpha[300 * kSide + 7], 0);
  EXPECT_EQ(alpha[301 * kSide + 499], 0);
  EXPECT_EQ(alpha[10 * kSide + 7], 255) << "a row outside the range was copied";
  // Two full rows of 500 make 1000 zero texels, so neither a missing column nor an extra row goes
  // unnoticed.
  EXPECT_EQ(std::count(alpha.begin(), alpha.end(), 0), 2 * kSide);
  const std::vector<std::uint8_t> halfSize = readAlpha(mask.texture, 1);
  // Rows 300 and 301 shrink together into row 150 of the half-size level; as both are 0, their
  // average is exactly 0.
  EXPECT_EQ(halfSize[150 * (kSide / 2) + 7], 0) << "mipmaps built from the old pixels";
}

TEST_F(AlphaMaskTest, MaskIsClampedTrilinearAndUploadLeavesItOnUnitZero) {
  AlphaMask mask;
  // Starts from another unit, so that the check for unit 0 proves the upload selects it itself.
  glActiveTexture(GL_TEXTURE2);
  mask.upload();
  EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(mask.texture));
  EXPECT_EQ(textureParameter(mask.texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(textureParameter(mask.texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(textureParameter(mask.texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(textureParameter(mask.texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

TEST_F(AlphaMaskTest, RepeatedUploadsKeepOneTexture) {
  constexpr int kUploads = 1000;
  AlphaMask mask;
  const GLuint texture = mask.texture;
  const GLuint nameBefore = nextTextureName();
  for (int upload = 0; upload < kUploads; ++upload) {
    // The cast keeps the low eight bits, so the value changes with each upload and starts over
    // after 255.
    mask.setAlpha(static_cast<std::uint8_t>(upload));
    mask.upload();
  }
  EXPECT_EQ(mask.texture, texture);
  // Textures left alive would each hold on to a name the driver cannot hand out again.
  EXPECT_LT(nextTextureName() - nameBefore, 10u);
  // The last upload wrote 999, which the cast turns into 999 - 3 * 256 = 231.
  EXPECT_TRUE(allEqual(readAlpha(mask.texture, 0), static_cast<std::uint8_t>(kUploads - 1)));
}

TEST_F(AlphaMaskTest, DeletingReleasesTheTexture) {
  // Allocated on the heap so that the test picks the moment of destruction and can query the saved
  // name afterwards.
  auto* mask = new AlphaMask;
  const GLuint texture = mask->texture;
  // Without this the final check could pass for a name that never was a texture.
  ASSERT_TRUE(glIsTexture(texture));
  delete mask;
  EXPECT_FALSE(glIsTexture(texture));
}

}  // namespace
}  // namespace hofwelt
