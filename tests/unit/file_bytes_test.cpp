// Reading a whole file as the decoders take it: every byte of a regular file, nothing
// of anything else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/FileBytes.h"
#include "tests/support/ScratchFiles.h"

namespace {

TEST(FileBytesTest, ReadsEveryByteOrNothing) {
  const hofwelt::test::ScratchFiles scratch;
  // Every byte value, zeros and line ends among them, over several reads' worth.
  std::string contents;
  for (int i = 0; i < 200001; ++i) contents += static_cast<char>(i * 7 % 256);
  const auto read = hofwelt::readFileBytes(scratch.write("bytes.bin", contents));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, std::vector<unsigned char>(contents.begin(), contents.end()));
  const auto empty = hofwelt::readFileBytes(scratch.write("empty.ogg", ""));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(hofwelt::readFileBytes(scratch.path("missing.ogg")).has_value());
  // A directory never starts, a pipe with no writer never ends.
  EXPECT_FALSE(hofwelt::readFileBytes(scratch.directory().string()).has_value());
  ASSERT_EQ(mkfifo(scratch.path("pipe.ogg").c_str(), 0600), 0);
  EXPECT_FALSE(hofwelt::readFileBytes(scratch.path("pipe.ogg")).has_value());
}

}  // namespace
