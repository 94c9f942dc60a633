// The CPU side of what WebGL 2 takes differently: images reordered to red first, and the
// terrain's strips separated by the one restart index WebGL 2 knows.
#include "render/GlPortability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hofwelt {
namespace {

using ::testing::ElementsAre;

TEST(GlPortability, RedFirstPixelsSwapRedAndBlueOfEveryPixelOnly) {
  const std::vector<std::uint8_t> blueFirst = {1, 2, 3, 4, 10, 20, 30, 40, 7, 8, 9, 255};
  EXPECT_THAT(redFirstPixels(blueFirst.data(), 3),
              ElementsAre(3, 2, 1, 4, 30, 20, 10, 40, 9, 8, 7, 255));
  EXPECT_THAT(redFirstPixels(blueFirst.data(), 1), ElementsAre(3, 2, 1, 4));
  EXPECT_TRUE(redFirstPixels(blueFirst.data(), 0).empty());
}

TEST(GlPortability, RestartEntriesAreReplacedAndNothingElse) {
  const std::uint32_t fixed = 0xFFFFFFFFu;
  EXPECT_THAT(withRestartIndex({0, 5, 1, 9, 2, 9, 3}, 9, fixed),
              ElementsAre(0, 5, 1, fixed, 2, fixed, 3));
  // A list drawn with its own index on a desktop stays as it is.
  EXPECT_THAT(withRestartIndex({0, 9, 1}, 9, 9), ElementsAre(0, 9, 1));
  EXPECT_TRUE(withRestartIndex({}, 9, fixed).empty());
}

}  // namespace
}  // namespace hofwelt
