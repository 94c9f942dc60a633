#include "tools/generate_data/CowVoice.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hofwelt::datagen {
namespace {

// How the voice moves over time t in seconds: its pitch in Hz, its loudness 0 .. 1 and
// how far the mouth is open, 0 (closed, a hum through the nose) .. 1.
struct VoiceShape {
  float duration;
  std::function<float(float)> pitch;
  std::function<float(float)> loudness;
  std::function<float(float)> opening;
};

// The harmonics of the glottal buzz fall off as 1/k and fade out towards 4.5 kHz, so the
// source never aliases and a harmonic crossing the limit fades instead of clicking.
float buzz(float phase, float pitch) {
  float sum = 0.0f;
  for (int k = 1; k * pitch < 4500.0f; ++k) {
    const float fade = smoothStep(4500.0f, 3000.0f, k * pitch);
    sum += fade * std::sin(2.0f * kPi * k * phase) / k;
  }
  return sum;
}

// The mouth's resonances glide from those of a closed "m" to an open "o".
class VocalTract {
 public:
  float filter(float source, float opening) {
    formant1_.tune(230.0f + 320.0f * opening, 80.0f);
    formant2_.tune(650.0f + 450.0f * opening, 110.0f);
    formant3_.tune(2200.0f + 300.0f * opening, 180.0f);
    nasal_.setCutoff(350.0f);
    const float mouth = formant1_.filter(source) + 0.6f * formant2_.filter(source) +
                        0.2f * formant3_.filter(source);
    return opening * mouth + (1.0f - opening) * 0.8f * nasal_.lowPass(source);
  }

 private:
  BandPass formant1_, formant2_, formant3_;
  OnePole nasal_;
};

Samples renderVoice(const VoiceShape& shape, std::uint32_t seed) {
  WhiteNoise breath(seed);
  OnePole wobble, shimmer;
  wobble.setCutoff(4.0f);
  shimmer.setCutoff(40.0f);
  VocalTract tract;
  Samples sound(samplesIn(shape.duration));
  float phase = 0.0f;
  for (std::size_t n = 0; n < sound.size(); ++n) {
    const float t = static_cast<float>(n) / kSoundRate;
    // A slow vibrato, a little wandering of the pitch and a rough, quickly wavering
    // loudness, as no throat holds its voice still.
    const float pitch = shape.pitch(t) * (1.0f + 0.008f * std::sin(2.0f * kPi * 5.0f * t) +
                                          wobble.lowPass(breath.next()));
    phase += pitch / kSoundRate;
    phase -= std::floor(phase);
    const float rough = 1.0f + 2.0f * shimmer.lowPass(breath.next());
    const float source = rough * buzz(phase, pitch) + 0.08f * breath.next();
    const float opening = std::clamp(shape.opening(t), 0.0f, 1.0f);
    sound[n] = shape.loudness(t) * tract.filter(source, opening);
  }
  return sound;
}

// From `from` to `to` between the times start and end, smoothly.
float glide(float t, float start, float end, float from, float to) {
  return from + (to - from) * smoothStep(start, end, t);
}

}  // namespace

Samples mooSound() {
  constexpr float kDuration = 1.5f;
  const VoiceShape shape{
      kDuration,
      [](float t) {
        return glide(t, 0.0f, 0.35f, 105.0f, 135.0f) - glide(t, 0.4f, 1.5f, 0.0f, 45.0f);
      },
      [](float t) {
        return attackRelease(t, kDuration, 0.18f, 0.45f) * glide(t, 0.0f, 0.5f, 0.8f, 1.0f);
      },
      [](float t) {
        return glide(t, 0.05f, 0.45f, 0.0f, 1.0f) - glide(t, 0.9f, 1.45f, 0.0f, 0.5f);
      }};
  Samples sound = renderVoice(shape, 0x6d6f6f31);
  scaleToPeak(sound, kMooPeak);
  return sound;
}

Samples happyMooSound() {
  constexpr float kDuration = 1.0f;
  const VoiceShape shape{
      kDuration,
      [](float t) {
        return glide(t, 0.0f, 0.25f, 165.0f, 200.0f) + glide(t, 0.3f, 0.8f, -20.0f, 50.0f) -
               glide(t, 0.8f, 1.0f, 0.0f, 15.0f);
      },
      [](float t) {
        return attackRelease(t, 0.32f, 0.05f, 0.1f) +
               attackRelease(t - 0.36f, kDuration - 0.36f, 0.06f, 0.3f);
      },
      [](float t) {
        return 0.3f + glide(t, 0.02f, 0.2f, 0.0f, 0.5f) - glide(t, 0.24f, 0.36f, 0.0f, 0.5f) +
               glide(t, 0.38f, 0.6f, 0.0f, 0.7f);
      }};
  Samples sound = renderVoice(shape, 0x6d6f6f32);
  scaleToPeak(sound, kHappyMooPeak);
  return sound;
}

}  // namespace hofwelt::datagen
