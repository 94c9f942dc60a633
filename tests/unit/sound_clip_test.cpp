// Decoding sound files: a good one gives its samples; an empty, cut, damaged, foreign,
// stereo or overlong one gives nothing, and never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "audio/SoundClip.h"
#include "base/FileBytes.h"
#include "base/GameFiles.h"
#include "tests/support/OggPages.h"
#include "tools/generate_data/OggVorbisFile.h"

namespace {

using Bytes = std::vector<unsigned char>;
using hofwelt::audio::decodeSound;

Bytes fileBytes(const char* path) { return hofwelt::readFileBytes(path).value_or(Bytes{}); }

// Where the last Ogg page of the file begins.
std::size_t lastPageStart(const Bytes& file) {
  const std::string capture = "OggS";
  const auto found = std::find_end(file.begin(), file.end(), capture.begin(), capture.end());
  return static_cast<std::size_t>(found - file.begin());
}

Bytes cutAt(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

Bytes withByteFlipped(Bytes file, std::size_t at) {
  file[at] ^= 0x5a;
  return file;
}

Bytes withTail(Bytes file) {
  file.insert(file.end(), {'t', 'a', 'i', 'l'});
  return file;
}

// The file with another sample rate in its identification header, checksums set, so
// only the decoder's own judgement of the rate turns it away.
Bytes withRate(Bytes file, std::uint32_t rate) {
  constexpr std::size_t kRateField = 28 + 12;  // the first page's header, then the packet's
  for (std::size_t i = 0; i < 4; ++i)
    file[kRateField + i] = static_cast<unsigned char>(rate >> (8 * i));
  hofwelt::test::setOggPageChecksums(file);
  return file;
}

Bytes randomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
  return bytes;
}

Bytes stereoSound() {
  std::vector<float> interleaved(2 * 4410);
  for (std::size_t i = 0; i < interleaved.size(); ++i) interleaved[i] = (i % 50) / 100.0f - 0.25f;
  return hofwelt::datagen::encodeOggVorbis(interleaved, 2);
}

TEST(SoundClipTest, AGoodFileGivesItsSamples) {
  const auto clip = decodeSound(fileBytes(hofwelt::files::kStepSound));
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_FALSE(clip->samples.empty());
  // Its rate changed to another that sound hardware plays, it still decodes.
  const auto faster = decodeSound(withRate(fileBytes(hofwelt::files::kStepSound), 48000));
  ASSERT_TRUE(faster.has_value());
  EXPECT_EQ(faster->sampleRate, 48000);
}

// A sound longer than the decoder allows gives nothing, so that a small hostile file
// cannot claim the memory of an endless one.
TEST(SoundClipTest, ASoundBeyondTheMostSamplesGivesNothing) {
  const Bytes step = fileBytes(hofwelt::files::kStepSound);
  const auto whole = decodeSound(step);
  ASSERT_TRUE(whole.has_value());
  const std::size_t length = whole->samples.size();
  EXPECT_TRUE(decodeSound(step, length).has_value());
  EXPECT_FALSE(decodeSound(step, length - 1).has_value());
}

struct BrokenCase {
  const char* name;
  Bytes bytes;
};

std::vector<BrokenCase> brokenCases() {
  const Bytes good = fileBytes(hofwelt::files::kStepSound);
  const std::size_t lastPage = lastPageStart(good);
  return {
      {"empty", {}},
      {"headersOnly", cutAt(good, 200)},
      {"cutInTheMiddle", cutAt(good, good.size() / 2)},
      // vorbisfile alone would take this for a shorter sound.
      {"cutBeforeTheLastPage", cutAt(good, lastPage)},
      {"cutByOneByte", cutAt(good, good.size() - 1)},
      {"bytesAfterTheEnd", withTail(good)},
      {"randomBytes", randomBytes(4096, 7)},
      {"oggCaptureThenRandom",
       [] {
         Bytes bytes = randomBytes(4096, 11);
         std::copy_n("OggS", 4, bytes.begin());
         return bytes;
       }()},
      {"pngRenamed", fileBytes(hofwelt::files::kWaterImage.path)},
      {"jpegRenamed", fileBytes(hofwelt::files::kSunImage.path)},
      {"stereo", stereoSound()},
      {"rateOf4Hertz", withRate(good, 4)},
      {"rateOf4Gigahertz", withRate(good, 0xffbcac44u)},
  };
}

TEST(SoundClipTest, BrokenFilesGiveNothing) {
  for (const BrokenCase& broken : brokenCases()) {
    EXPECT_FALSE(decodeSound(broken.bytes).has_value()) << broken.name;
  }
}

// Every byte of an Ogg page is under its checksum, so damage anywhere is seen, also
// where vorbisfile would step over the page and play on.
TEST(SoundClipTest, ADamagedByteAnywhereGivesNothing) {
  const Bytes good = fileBytes(hofwelt::files::kStepSound);
  ASSERT_FALSE(good.empty());
  for (std::size_t at = 0; at < good.size(); ++at) {
    ASSERT_FALSE(decodeSound(withByteFlipped(good, at)).has_value()) << "byte " << at;
  }
}

}  // namespace
