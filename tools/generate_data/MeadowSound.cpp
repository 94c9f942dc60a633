#include "tools/generate_data/MeadowSound.h"

#include <cmath>

namespace hofwelt::datagen {
namespace {

// How strong the wind blows at sample n, 0.3 .. 1, the same at n and n + length.
float gust(std::size_t n, int length) {
  const float cycle = 2.0f * kPi * static_cast<float>(n) / length;
  return 0.62f + 0.2f * std::sin(cycle + 0.3f) + 0.12f * std::sin(3.0f * cycle + 2.1f) +
         0.06f * std::sin(7.0f * cycle + 4.0f);
}

Samples wind(int length) {
  WhiteNoise noise(0x77696e64);
  OnePole body, smoother, rustle;
  rustle.setCutoff(2500.0f);
  Samples sound(length + samplesIn(0.5f));
  for (std::size_t n = 0; n < sound.size(); ++n) {
    const float strength = gust(n, length);
    body.setCutoff(250.0f + 600.0f * strength);
    smoother.setCutoff(250.0f + 600.0f * strength);
    const float white = noise.next();
    // Grass rustles only when the wind blows hard.
    const float leaves = 0.15f * strength * strength * strength * rustle.highPass(white);
    sound[n] = strength * 4.0f * smoother.lowPass(body.lowPass(white)) + leaves;
  }
  foldIntoLoop(sound, length);
  return sound;
}

// One chirp of a phrase starting at sample `start`: a sweep with a touch of its octave,
// rising and falling in loudness, added into the loop modulo its length.
void addChirp(Samples& loop, std::size_t start, float seconds, float fromHertz, float toHertz,
              float level) {
  const int count = samplesIn(seconds);
  float phase = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float along = static_cast<float>(i) / count;
    phase += (fromHertz + (toHertz - fromHertz) * along) / kSoundRate;
    phase -= std::floor(phase);
    const float envelope = std::pow(std::sin(kPi * along), 2.0f);
    const float tone = std::sin(2.0f * kPi * phase) + 0.15f * std::sin(4.0f * kPi * phase);
    loop[(start + i) % loop.size()] += level * envelope * tone;
  }
}

void addBirds(Samples& loop) {
  WhiteNoise chance(0x62697264);
  constexpr int kPhrases = 7;
  for (int phrase = 0; phrase < kPhrases; ++phrase) {
    // Spread over the loop, each phrase somewhere within its own stretch.
    const float stretch = kMeadowLoopSeconds / kPhrases;
    float time = stretch * (phrase + 0.8f * chance.unit());
    const float level = 0.08f + 0.12f * chance.unit();  // near birds and far ones
    const float pitch = 3000.0f + 2000.0f * chance.unit();
    const int chirps = 2 + static_cast<int>(5.0f * chance.unit());
    for (int chirp = 0; chirp < chirps; ++chirp) {
      const float seconds = 0.05f + 0.07f * chance.unit();
      const float sweep = 1000.0f * chance.next();
      addChirp(loop, static_cast<std::size_t>(samplesIn(time)), seconds, pitch + sweep,
               pitch - sweep, level);
      time += seconds + 0.03f + 0.07f * chance.unit();
    }
  }
}

}  // namespace

Samples meadowAmbience() {
  Samples sound = wind(samplesIn(kMeadowLoopSeconds));
  addBirds(sound);
  scaleToPeak(sound, kMeadowPeak);
  return sound;
}

}  // namespace hofwelt::datagen
