// The building blocks of the generated sounds: seeded noise, filters, envelopes, the
// seamless loop and the peak level. Samples are floats at kSoundRate, full scale 1.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/generate_data/Random.h"

namespace hofwelt::datagen {

inline constexpr int kSoundRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

// The number of samples in the given seconds.
int samplesIn(float seconds);

// White noise, uniform in -1 .. 1, fully determined by its seed.
class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint32_t seed) : random_(seed) {}
  float next();
  // Uniform in 0 .. 1, from the same sequence.
  float unit();

 private:
  Xorshift random_;
};

// A first-order low-pass; the high-pass is its input minus its output.
class OnePole {
 public:
  void setCutoff(float hertz);
  float lowPass(float in);
  float highPass(float in) { return in - lowPass(in); }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// A second-order band-pass of unit gain at its centre (a resonance of the vocal tract,
// a band of rustle), whose centre and width may glide from sample to sample.
class BandPass {
 public:
  void tune(float centreHertz, float bandwidthHertz);
  float filter(float in);

 private:
  float b0_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// 0 at edge0, 1 at edge1, with a smooth start and end.
float smoothStep(float edge0, float edge1, float x);

// Rises over attack seconds from the start, falls over release seconds to the end.
float attackRelease(float time, float duration, float attack, float release);

// Makes a loop of the first `length` samples: the samples beyond them are faded into the
// start with equal power, so the last sample runs on into the first as into its
// successor. `sound` must hold length + crossfade samples of one continuous signal.
void foldIntoLoop(Samples& sound, int length);

// Scales the sound so its largest magnitude is `peak`.
void scaleToPeak(Samples& sound, float peak);

}  // namespace hofwelt::datagen
