// Files read ahead on worker threads reach their readers exactly as if they had read
// them themselves, whichever order the readers ask in, and each one only once.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ReadAhead.h"
#include "app/SceneFiles.h"
#include "app/WorkerPool.h"
#include "render/MipmapRows.h"

namespace hofwelt {
namespace {

void expectSameImage(const ImageData& taken, const ImageData& read, const std::string& path) {
  EXPECT_EQ(taken.width, read.width) << path;
  EXPECT_EQ(taken.height, read.height) << path;
  EXPECT_TRUE(taken.pixels == read.pixels) << path;
}

// One test, since the files read ahead are the process's own.
TEST(ReadAheadTest, ReadersGetWhatTheyWouldHaveReadInAnyOrder) {
  const std::vector<std::string> images = {files::kCowTailImage, files::kSunImage,
                                           "Textures/no_such_image.png"};
  readAhead({files::kSunModel, "Objects/no_such_model.obj"}, images,
            {files::kChromaticDistortionImage});

  // A mipmapped image comes with the chain its reader would have built.
  ImageData distortion = loadImage32(files::kChromaticDistortionImage);
  addMipmapChain(distortion);
  const ImageData taken = takeImage(files::kChromaticDistortionImage);
  expectSameImage(taken, distortion, files::kChromaticDistortionImage);
  EXPECT_FALSE(taken.smallerLevels.empty());
  EXPECT_TRUE(taken.smallerLevels == distortion.smallerLevels);

  // Asked for in the opposite order to the reading.
  for (auto path = images.rbegin(); path != images.rend(); ++path) {
    expectSameImage(takeImage(*path), loadImage32(*path), *path);
  }
  EXPECT_TRUE(takeImage("Textures/no_such_image.png").empty());
  // Not read ahead: read on the spot.
  expectSameImage(takeImage(files::kWaterImage), loadImage32(files::kWaterImage),
                  files::kWaterImage);

  const ImportedModel missing = takeModel("Objects/no_such_model.obj");
  EXPECT_EQ(missing.scene, nullptr);
  const ImportedModel sun = takeModel(files::kSunModel);
  const ImportedModel sunAgain = takeModel(files::kSunModel);
  ASSERT_NE(sun.scene, nullptr);
  ASSERT_NE(sunAgain.scene, nullptr);
  EXPECT_NE(sun.scene, sunAgain.scene);  // the second reader gets a model of its own
  ASSERT_GT(sun.scene->mNumMeshes, 0u);
  EXPECT_EQ(sun.scene->mMeshes[0]->mNumFaces, sunAgain.scene->mMeshes[0]->mNumFaces);
  EXPECT_GT(sun.scene->mMeshes[0]->mNumFaces, 0u);
}

TEST(WorkerPoolTest, RunsEveryJobAndOnClosingFinishesThoseBegunAndDropsTheRest) {
  auto pool = std::make_unique<WorkerPool>(2);
  std::vector<std::future<int>> results;
  for (int job = 0; job < 50; ++job) results.push_back(pool->run<int>([job] { return job * job; }));
  for (int job = 0; job < 50; ++job) EXPECT_EQ(results[job].get(), job * job);

  // Both threads held inside a job, a third job waiting behind them.
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::vector<std::future<int>> begun;
  std::vector<std::promise<void>> started(2);
  for (int job = 0; job < 2; ++job) {
    begun.push_back(pool->run<int>([&started, job, released] {
      started[job].set_value();
      released.wait();
      return job + 1;
    }));
  }
  for (std::promise<void>& start : started) start.get_future().wait();
  std::future<int> waiting = pool->run<int>([] { return 3; });

  std::thread closer([&pool] { pool.reset(); });
  EXPECT_THROW(waiting.get(), std::future_error);  // dropped by the closing pool
  release.set_value();
  closer.join();
  EXPECT_EQ(begun[0].get(), 1);
  EXPECT_EQ(begun[1].get(), 2);
}

}  // namespace
}  // namespace hofwelt
