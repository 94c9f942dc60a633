/*
 * Builds the sound sample by sample: white noise feeds a swish band that falls in pitch and a low
 * thud, both shaped by a heel-and-toe envelope, while rare spikes ring a second band-pass. The
 * result is then scaled to its peak.
 */
#include "tools/generate_data/StepSound.h"

#include <algorithm>
#include <cmath>

namespace hofwelt::datagen {

Samples grassStep() {
  WhiteNoise noise(0x73746570);
  OnePole thud;
  thud.setCutoff(180.0f);
  BandPass swish, crackle;
  Samples sound(samplesIn(kStepSeconds));
  for (std::size_t n = 0; n < sound.size(); ++n) {
    const float t = static_cast<float>(n) / kSoundRate;
    const float heel = std::exp(-t / 0.025f);
    const float toe =
        0.7f * smoothStep(0.05f, 0.08f, t) * std::exp(-std::max(t - 0.08f, 0.0f) / 0.05f);
    const float body = attackRelease(t, kStepSeconds, 0.004f, 0.06f) * (heel + toe);
    // Blades swish ever lower as they bend, and some snap.
    swish.tune(4200.0f - 2000.0f * smoothStep(0.0f, 0.2f, t), 2500.0f);
    crackle.tune(2800.0f, 1500.0f);
    // A snap draws an extra noise value, so changing its chance also shifts the noise of the
    // samples after it.
    const float snap = noise.unit() < 0.004f * body ? noise.next() * 12.0f : 0.0f;
    const float white = noise.next();
    sound[n] = body * (2.0f * swish.filter(white) + 0.9f * thud.lowPass(white) * 6.0f * heel) +
               crackle.filter(snap);
  }
  scaleToPeak(sound, kStepPeak);
  return sound;
}

}  // namespace hofwelt::datagen
