/*
 * Draws seeded noise, filters it sample by sample and finishes whole buffers in place. The filters
 * carry their past from call to call, so samples must pass through in order. Retuning replaces
 * only the coefficients and keeps that past, which lets a filter glide mid-sound.
 */
#include "tools/generate_data/SoundSignal.h"

#include <algorithm>
#include <cmath>

namespace hofwelt::datagen {

int samplesIn(float seconds) { return static_cast<int>(std::lround(seconds * kSoundRate)); }

float WhiteNoise::next() { return 2.0f * unit() - 1.0f; }

float WhiteNoise::unit() { return static_cast<float>(random_.next() >> 8) / 16777216.0f; }

void OnePole::setCutoff(float hertz) {
  coefficient_ = 1.0f - std::exp(-2.0f * kPi * hertz / kSoundRate);
}

float OnePole::lowPass(float in) {
  state_ += coefficient_ * (in - state_);
  return state_;
}

void BandPass::tune(float centreHertz, float bandwidthHertz) {
  // The poles sit at the centre, their radius set by the width; with zeros at 0 and the
  // Nyquist frequency the gain at the centre stays near 1 wherever it glides.
  const float radius = std::exp(-kPi * bandwidthHertz / kSoundRate);
  a1_ = 2.0f * radius * std::cos(2.0f * kPi * centreHertz / kSoundRate);
  a2_ = -radius * radius;
  b0_ = 0.5f * (1.0f - radius * radius);
}

float BandPass::filter(float in) {
  const float out = b0_ * (in - x2_) + a1_ * y1_ + a2_ * y2_;
  // The older value moves first, or x2_ and y2_ would lose the sample before last.
  x2_ = x1_;
  x1_ = in;
  y2_ = y1_;
  y1_ = out;
  return out;
}

float smoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float attackRelease(float time, float duration, float attack, float release) {
  // The second step has its edges reversed, so it falls: with duration 1 and release 0.2, time 0.9
  // gives t = 0.5 and a factor of 0.5.
  return smoothStep(0.0f, attack, time) * smoothStep(duration, duration - release, time);
}

void foldIntoLoop(Samples& sound, int length) {
  const int crossfade = static_cast<int>(sound.size()) - length;
  // With no samples beyond length nothing is blended, and a shorter sound is padded with zeros by
  // the resize.
  for (int i = 0; i < crossfade; ++i) {
    const float angle = 0.5f * kPi * (static_cast<float>(i) + 0.5f) / crossfade;
    sound[i] = sound[i] * std::sin(angle) + sound[length + i] * std::cos(angle);
  }
  sound.resize(length);
}

void scaleToPeak(Samples& sound, float peak) {
  float largest = 0.0f;
  for (float sample : sound) largest = std::max(largest, std::fabs(sample));
  // Silence has no peak to divide by and stays as it is.
  if (largest == 0.0f) return;
  for (float& sample : sound) sample *= peak / largest;
}

}  // namespace hofwelt::datagen
