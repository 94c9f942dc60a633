// Files read ahead on worker threads reach their loaders exactly as if the loaders had
// read them themselves, whichever order they ask in, each one only once; what the loaders
// read themselves while a read-ahead runs is on its list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundLoader.h"
#include "base/FileReadAhead.h"
#include "base/GameFiles.h"
#include "base/WorkerPool.h"
#include "render/ImageFile.h"
#include "render/ImageLoader.h"
#include "render/ModelFile.h"

namespace hofwelt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

void expectSameImage(const ImageData& loaded, const ImageData& read, const std::string& path) {
  EXPECT_EQ(loaded.width, read.width) << path;
  EXPECT_EQ(loaded.height, read.height) << path;
  EXPECT_TRUE(loaded.pixels == read.pixels) << path;
  EXPECT_TRUE(loaded.smallerLevels == read.smallerLevels) << path;
}

// The models, then the images, then the sounds, queued as start-up queues them.
std::unique_ptr<FileReadAhead> readAheadOf(const std::vector<std::string>& models,
                                           const std::vector<files::Image>& images,
                                           const std::vector<std::string>& sounds = {}) {
  auto readAhead = std::make_unique<FileReadAhead>();
  for (const std::string& model : models) readModelAhead(*readAhead, model);
  for (const files::Image& image : images) readImageAhead(*readAhead, image.path, image.mipmaps);
  for (const std::string& sound : sounds) audio::readSoundAhead(*readAhead, sound);
  return readAhead;
}

TEST(FileReadAheadTest, LoadersGetWhatTheyWouldHaveReadInAnyOrder) {
  const files::Image missingImage{"Textures/no_such_image.png", Mipmaps::Skip};
  const std::vector<files::Image> images = {files::kCowTailImage, files::kHeightmapImage,
                                            missingImage, files::kChromaticDistortionImage};
  const auto readAhead = readAheadOf({files::kSunModel, "Objects/no_such_model.obj"}, images);

  // Asked for in the opposite order to the reading.
  for (auto image = images.rbegin(); image != images.rend(); ++image) {
    expectSameImage(loadImage(image->path, image->mipmaps),
                    readImageData(image->path, image->mipmaps), image->path);
  }

  const ModelFile missing = loadModel("Objects/no_such_model.obj");
  EXPECT_EQ(missing.scene(), nullptr);
  const ModelFile sun = loadModel(files::kSunModel);
  ASSERT_NE(sun.scene(), nullptr);
  ASSERT_GT(sun.scene()->mNumMeshes, 0u);
  EXPECT_GT(sun.scene()->mMeshes[0]->mNumFaces, 0u);
  EXPECT_THAT(readAhead->readOnTheSpot(), IsEmpty());
  EXPECT_THAT(readAhead->neverTaken(), IsEmpty());
}

// A file left out of the read-ahead, or read ahead without the chain its loader builds,
// is still read right, and named.
TEST(FileReadAheadTest, FilesNotReadAheadAreReadOnTheSpotAndListed) {
  const files::Image heightmapWithChain{files::kHeightmapImage.path, Mipmaps::Build};
  const auto readAhead =
      readAheadOf({files::kSunModel}, {files::kHeightmapImage, files::kWaterImage});

  expectSameImage(loadImage(files::kSunImage.path, files::kSunImage.mipmaps),
                  readImageData(files::kSunImage.path, files::kSunImage.mipmaps),
                  files::kSunImage.path);
  const ImageData heightmap = loadImage(heightmapWithChain.path, heightmapWithChain.mipmaps);
  EXPECT_FALSE(heightmap.smallerLevels.empty()) << "the chain its loader asked for";
  const ModelFile sun = loadModel(files::kSunModel);
  const ModelFile sunAgain = loadModel(files::kSunModel);
  ASSERT_NE(sun.scene(), nullptr);
  ASSERT_NE(sunAgain.scene(), nullptr);
  EXPECT_NE(sun.scene(), sunAgain.scene()) << "the second loader gets a model of its own";
  EXPECT_EQ(sun.scene()->mMeshes[0]->mNumFaces, sunAgain.scene()->mMeshes[0]->mNumFaces);

  EXPECT_THAT(readAhead->readOnTheSpot(),
              ElementsAre(files::kSunImage.path, files::kHeightmapImage.path, files::kSunModel));
  EXPECT_THAT(readAhead->neverTaken(),
              UnorderedElementsAre(files::kHeightmapImage.path, files::kWaterImage.path));
}

// A sound read ahead is decoded on a worker; one missing there is missing for its loader.
TEST(FileReadAheadTest, SoundsReachTheirLoaderDecoded) {
  const std::string missing = "Sounds/no_such_sound.ogg";
  const auto readAhead = readAheadOf({}, {}, {files::kStepSound, missing, files::kMooSound});
  const audio::SoundFile moo = audio::loadSound(files::kMooSound);
  const audio::SoundFile readNow = audio::readSoundFile(files::kMooSound);
  ASSERT_TRUE(moo.clip);
  ASSERT_TRUE(readNow.clip);
  EXPECT_EQ(moo.clip->sampleRate, readNow.clip->sampleRate);
  EXPECT_TRUE(moo.clip->samples == readNow.clip->samples);
  EXPECT_FALSE(audio::loadSound(missing).clip);
  EXPECT_TRUE(audio::loadSound(files::kStepSound).clip);
  EXPECT_THAT(readAhead->readOnTheSpot(), IsEmpty());
  EXPECT_THAT(readAhead->neverTaken(), IsEmpty());
}

TEST(FileReadAheadTest, WithoutReadAheadLoadersReadForThemselves) {
  readAheadOf({files::kSunModel}, {files::kWaterImage});  // done with before the loaders ask
  expectSameImage(loadImage(files::kWaterImage.path, files::kWaterImage.mipmaps),
                  readImageData(files::kWaterImage.path, files::kWaterImage.mipmaps),
                  files::kWaterImage.path);
  EXPECT_NE(loadModel(files::kSunModel).scene(), nullptr);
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
