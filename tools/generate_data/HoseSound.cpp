/*
 * Renders filtered noise slightly longer than the loop, folds the surplus back in and scales the
 * result.
 */
#include "tools/generate_data/HoseSound.h"

#include <cmath>

namespace hofwelt::datagen {

Samples hoseHiss() {
  const int length = samplesIn(kHoseLoopSeconds);
  WhiteNoise noise(0x686f7365);
  OnePole rumbleCut, airCut;
  rumbleCut.setCutoff(500.0f);
  airCut.setCutoff(9000.0f);
  BandPass spray;
  spray.tune(3500.0f, 2500.0f);
  Samples sound(length + samplesIn(0.1f));
  for (std::size_t n = 0; n < sound.size(); ++n) {
    const float cycle = 2.0f * kPi * static_cast<float>(n) / length;
    // Twelve and five turns per loop, 6 Hz and 2.5 Hz over two seconds, bring both sines back to
    // their starting phase.
    const float flutter =
        1.0f + 0.06f * std::sin(12.0f * cycle) + 0.04f * std::sin(5.0f * cycle + 1.0f);
    const float white = noise.next();
    const float hiss = airCut.lowPass(rumbleCut.highPass(white)) + 1.5f * spray.filter(white);
    sound[n] = flutter * hiss;
  }
  foldIntoLoop(sound, length);
  // Scaling comes last, since folding can change the peak.
  scaleToPeak(sound, kHosePeak);
  return sound;
}

}  // namespace hofwelt::datagen
