// The data generator's sounds: made afresh, twice, they are the very bytes shipped under
// data/, so the files are what the code makes and every run makes the same.
#include <gtest/gtest.h>

#include <vector>

#include "app/FileBytes.h"
#include "tools/generate_data/GameSounds.h"
#include "tools/generate_data/OggVorbisFile.h"

namespace {

TEST(SoundGeneratorTest, MakesTheShippedBytesOnEveryRun) {
  for (const hofwelt::datagen::GameSound& sound : hofwelt::datagen::gameSounds()) {
    const std::vector<unsigned char> first = hofwelt::datagen::encodeOggVorbis(sound.make(), 1);
    const std::vector<unsigned char> second = hofwelt::datagen::encodeOggVorbis(sound.make(), 1);
    EXPECT_EQ(first, second) << sound.file;
    EXPECT_EQ(hofwelt::readFileBytes(sound.file), first)
        << sound.file << " is not what the generator makes: run it and commit the file";
  }
}

}  // namespace
