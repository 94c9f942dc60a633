// Building the rows of a smaller mipmap level on the CPU: rounded 2 x 2 means, odd sizes,
// one-pixel-wide levels, and only the rows asked for; and whole chains of levels.
#include "render/MipmapRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hofwelt {
namespace {

using Image = std::vector<std::uint8_t>;

// A grey image (all four bytes of a pixel alike) from one value per pixel, row 0 first.
Image greyImage(const std::vector<int>& values) {
  Image image;
  for (int value : values) image.insert(image.end(), 4, static_cast<std::uint8_t>(value));
  return image;
}

TEST(MipmapRowsTest, EachTargetPixelIsTheRoundedMeanOfTheTwoByTwoUnderIt) {
  const struct {
    const char* name;
    int width;
    int height;
    std::vector<int> source;
    std::vector<int> expected;
  } cases[] = {
      {"halves round up", 2, 2, {0, 255, 255, 0}, {128}},
      {"quarters round to nearest", 2, 2, {0, 0, 0, 255}, {64}},
      {"each quad on its own", 4, 2, {10, 20, 100, 100, 30, 40, 0, 255}, {25, 114}},
      // 3 x 3 halves to 1 x 1: the last row and column fall away.
      {"odd sizes drop the last row and column",
       3,
       3,
       {4, 8, 255, 12, 16, 255, 255, 255, 255},
       {10}},
      // A level one pixel wide repeats its column.
      {"one pixel wide", 1, 2, {0, 255}, {128}},
  };
  for (const auto& c : cases) {
    const Image source = greyImage(c.source);
    Image target(c.expected.size() * 4, 7);
    const int targetRows = static_cast<int>(c.expected.size()) / std::max(1, c.width / 2);
    downsampleRows(source.data(), c.width, c.height, target.data(), 0, targetRows - 1);
    EXPECT_EQ(target, greyImage(c.expected)) << c.name;
  }
}

TEST(MipmapRowsTest, OnlyTheGivenRowsAreWritten) {
  const Image source = greyImage(std::vector<int>(4 * 8, 200));
  Image target = greyImage(std::vector<int>(2 * 4, 9));

  downsampleRows(source.data(), 4, 8, target.data(), 1, 2);

  EXPECT_EQ(target, greyImage({9, 9, 200, 200, 200, 200, 9, 9}));
}

TEST(MipmapRowsTest, ChannelsAreAveragedApart) {
  const Image source = {0, 10, 20, 255, 4, 10, 40, 255, 0, 10, 20, 0, 0, 10, 20, 0};
  Image target(4);
  downsampleRows(source.data(), 2, 2, target.data(), 0, 0);
  EXPECT_EQ(target, (Image{1, 10, 25, 128}));
}

ImageData greyPicture(int width, int height, const std::vector<int>& values) {
  ImageData image;
  image.width = width;
  image.height = height;
  image.pixels = greyImage(values);
  return image;
}

// 5 x 3 halves to 2 x 1 and then to 1 x 1, each level the rounded means of the one above.
TEST(MipmapChainTest, EachLevelIsBuiltFromTheOneAboveDownToOnePixel) {
  ImageData image = greyPicture(5, 3, {0, 10, 20, 30, 99, 40, 50, 60, 70, 99, 99, 99, 99, 99, 99});
  addMipmapChain(image);
  ASSERT_EQ(image.smallerLevels.size(), 2u);
  EXPECT_EQ(image.smallerLevels[0], greyImage({25, 45}));
  EXPECT_EQ(image.smallerLevels[1], greyImage({35}));
}

TEST(MipmapChainTest, OnePixelEmptyAndAlreadyBuiltImagesAreLeftAlone) {
  ImageData single = greyPicture(1, 1, {7});
  addMipmapChain(single);
  EXPECT_TRUE(single.smallerLevels.empty());

  ImageData empty;
  addMipmapChain(empty);
  EXPECT_TRUE(empty.smallerLevels.empty());

  ImageData built = greyPicture(2, 2, {0, 0, 0, 0});
  built.smallerLevels = {greyImage({42})};
  addMipmapChain(built);
  EXPECT_EQ(built.smallerLevels, std::vector<Image>{greyImage({42})});
}

}  // namespace
}  // namespace hofwelt
