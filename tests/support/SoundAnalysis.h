// Measures on recorded sound: levels over short windows, the largest step between two
// samples, and where a known clip sounds in a recording.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hofwelt::test {

// The root mean square of each run of `window` samples.
std::vector<float> windowLevels(const std::vector<float>& samples, std::size_t window);

// The difference of each sample and the one before it: a crude high-pass that keeps the
// hiss's broad band and drops the low hum of a moo or the wind.
std::vector<float> sampleSteps(const std::vector<float>& samples);

// The largest absolute value among samples [from, to).
float largestMagnitude(const std::vector<float>& samples, std::size_t from, std::size_t to);

float rootMeanSquare(const std::vector<float>& samples, std::size_t from, std::size_t to);

// The first sample from `from` on whose magnitude exceeds `level`; nothing if none does.
std::optional<std::size_t> firstAbove(const std::vector<float>& samples, std::size_t from,
                                      float level);

// The levels of samples [from, to) below and above `frequency` Hz, split by fourth-order
// Butterworth filters at `rate` samples a second that settle on the samples before `from`.
struct BandLevels {
  float below = 0.0f;
  float above = 0.0f;
  // How far the highs stand below the lows, in decibels: lower for a duller sound.
  double highsOverLowsDb() const;
};
BandLevels bandLevels(const std::vector<float>& samples, std::size_t from, std::size_t to,
                      double frequency, int rate);

// The samples through the same fourth-order Butterworth low-pass at `frequency` Hz,
// starting at rest: a clip and a recording both passed through it can be compared in the
// band below, without what sounds only above it.
std::vector<float> lowPassed(const std::vector<float>& samples, double frequency, int rate);

// A sound file of the game decoded by the game's own decoder, full scale 1; empty when it
// does not decode.
std::vector<float> gameSound(const std::string& path);

// The first frames at which `clip` sounds in `recording`, however loud: the normalised
// correlation of the two reaches `least` there. Each found place is at least the clip's
// length after the one before.
inline constexpr double kClipHeard = 0.7;
std::vector<std::size_t> placesOf(const std::vector<float>& clip,
                                  const std::vector<float>& recording, double least = kClipHeard);

// Where `recording` sounds most like `clip`, however little, and the normalised correlation
// there: what a failed search came closest to. The correlation is 0 when the recording is
// shorter than the clip.
struct Likeness {
  std::size_t place = 0;
  double correlation = 0.0;
};
Likeness closestLikeness(const std::vector<float>& clip, const std::vector<float>& recording);

}  // namespace hofwelt::test
