// Arbitrary sound files decoded as the game decodes its sounds: either nothing, or mono
// samples at a rate sound hardware plays, no more than the decoder allows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/SoundClip.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/OggPages.h"

namespace {

void checkDecoded(const std::vector<unsigned char>& bytes) {
  const auto clip = hofwelt::audio::decodeSound(bytes);
  if (!clip) return;
  hofwelt::fuzz::require(clip->sampleRate >= hofwelt::audio::kFewestSamplesPerSecond &&
                             clip->sampleRate <= hofwelt::audio::kMostSamplesPerSecond,
                         "a decoded sound has a rate sound hardware plays");
  hofwelt::fuzz::require(
      !clip->samples.empty() && clip->samples.size() <= hofwelt::audio::kMostSoundSamples,
      "a decoded sound has samples, no more than the most allowed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  checkDecoded(bytes);
  // Mutations seldom leave a page's checksum right, and the decoder turns such a page
  // away; with the checksums set they reach the Vorbis decoder, as a hostile file would.
  hofwelt::test::setOggPageChecksums(bytes);
  checkDecoded(bytes);
  return 0;
}
