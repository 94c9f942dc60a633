// Readying the image decoder while another thread works with relative paths, as the
// game's read-ahead does. This program holds this one test, so that the decoder is
// readied here for the first time in the process.
#include "render/ImageFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/ScratchFiles.h"

namespace hofwelt {
namespace {

namespace fs = std::filesystem;

// FreeImage on Windows, asked to look for plug-ins, makes the program's folder the working
// directory of the whole process while it searches: a file another thread opened then
// came from there, the intact model beside the program instead of the one in the data
// folder. The watcher reads the working directory as often as it can meanwhile.
TEST(ImageDecoding, ReadyingTheDecoderLeavesTheWorkingDirectoryAlone) {
  // Not the program's folder, so that a change shows.
  const test::ScratchDirectory elsewhere("hofwelt-decoding-");
  const fs::path working = fs::current_path();

  std::atomic<bool> readied{false};
  std::atomic<bool> watching{false};
  std::string otherDirectory;
  int otherReadings = 0;
  std::thread watcher([&] {
    while (!readied) {
      const fs::path now = fs::current_path();
      if (now != working && otherReadings++ == 0) otherDirectory = now.string();
      watching = true;
    }
  });
  while (!watching) std::this_thread::yield();
  prepareImageDecoding();
  readied = true;
  watcher.join();

  EXPECT_EQ(otherReadings, 0) << "the working directory was " << otherDirectory << " for a while";
}

}  // namespace
}  // namespace hofwelt
