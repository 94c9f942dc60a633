// The files a release is made of that are written by hand or by the icon generator:
// every place that states the version agrees with the project's, the guide names the
// source archive of the DLL it ships, and the Windows icon holds Mirla's head at every
// size the desktop asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "render/ImageFile.h"

namespace {

std::string sourceFile(const std::string& name) {
  std::ifstream in(std::string(HOFWELT_SOURCE_DIR "/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReleaseFiles, EveryStatedVersionIsTheProjects) {
  struct Case {
    const char* file;
    const char* pattern;  // its first group is the version
  };
  const Case cases[] = {
      {"vcpkg.json", R"re("version"\s*:\s*"([^"]+)")re"},
      {"packaging/debian/changelog", R"re(^hofwelt \(([^)]+)\))re"},
  };
  for (const Case& c : cases) {
    std::smatch match;
    const std::string text = sourceFile(c.file);
    ASSERT_TRUE(std::regex_search(text, match, std::regex(c.pattern))) << c.file;
    EXPECT_EQ(match[1].str(), HOFWELT_VERSION) << c.file;
  }
}

// The LGPL source offer: the players' guide and the README name the source archive of
// the OpenAL Soft version that the Windows build of the libraries makes the DLL from.
TEST(ReleaseFiles, GuideAndReadmeNameTheOpenAlSourceThatIsBuilt) {
  std::smatch match;
  const std::string script = sourceFile("tools/build-windows-deps.sh");
  ASSERT_TRUE(std::regex_search(script, match,
                                std::regex(R"re(\nopenal_version=(?:[0-9]+:)?([^-\s]+)-)re")));
  const std::string archive = "openal-soft_" + match[1].str() + ".orig.tar.";
  for (const char* file : {"packaging/README.txt", "README.md"}) {
    EXPECT_NE(sourceFile(file).find(archive), std::string::npos) << file << " lacks " << archive;
  }
}

unsigned little16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

unsigned little32(const std::string& bytes, std::size_t at) {
  return little16(bytes, at) | little16(bytes, at + 2) << 16;
}

// The opacity of the pixel at (x, y), y counted from the bottom row.
std::uint8_t alphaAt(const hofwelt::ImageData& image, int x, int y) {
  return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(ReleaseFiles, IconHoldsTheHeadAtEverySizeAsPng) {
  const std::string ico = sourceFile("packaging/hofwelt.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(little16(ico, 0), 0u);
  EXPECT_EQ(little16(ico, 2), 1u) << "not an icon";
  const unsigned count = little16(ico, 4);
  ASSERT_GE(ico.size(), 6u + 16u * count);

  std::set<int> sizes;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int size = ico[entry] == 0 ? 256 : static_cast<unsigned char>(ico[entry]);
    const unsigned bytes = little32(ico, entry + 8);
    const unsigned offset = little32(ico, entry + 12);
    ASSERT_LE(std::size_t{offset} + bytes, ico.size()) << "picture " << i << " outside the file";
    const std::string png = ico.substr(offset, bytes);
    const hofwelt::ImageData image =
        hofwelt::decodeImage32(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
    ASSERT_FALSE(image.empty()) << "picture " << i << " is no PNG";
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    // A head on a clear background: the corners see through, the middle does not.
    EXPECT_EQ(alphaAt(image, 0, 0), 0) << size;
    EXPECT_EQ(alphaAt(image, size - 1, 0), 0) << size;
    EXPECT_EQ(alphaAt(image, size / 2, size / 2), 255) << size;
    if (size == 256) {
      EXPECT_EQ(png, sourceFile("packaging/hofwelt.png"));
    }
    sizes.insert(size);
  }
  for (int wanted : {16, 32, 48, 256}) EXPECT_EQ(sizes.count(wanted), 1u) << wanted;
}

}  // namespace
