// Levels, sample steps and the places of known clips in a recording.
#include "tests/support/SoundAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "audio/SoundClip.h"
#include "base/FileBytes.h"

namespace hofwelt::test {
namespace {

// The coarse search compares level envelopes in steps of this many samples (6 ms); the
// fine one then compares the samples themselves around each likely place, as far as
// kFineReach steps to either side: a clip dulled by a filter has a softer onset, whose
// envelope matches best more than a step late.
constexpr std::size_t kHop = 256;
constexpr std::size_t kFineReach = 2;
constexpr double kLikelyEnvelope = 0.5;

// The correlation of a[0, n) and b[0, n) with their means removed; 0 when either is flat.
double envelopeCorrelation(const float* a, const float* b, std::size_t n) {
  double meanA = 0.0, meanB = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= static_cast<double>(n);
  meanB /= static_cast<double>(n);
  double product = 0.0, squaresA = 0.0, squaresB = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    product += (a[i] - meanA) * (b[i] - meanB);
    squaresA += (a[i] - meanA) * (a[i] - meanA);
    squaresB += (b[i] - meanB) * (b[i] - meanB);
  }
  return squaresA > 0.0 && squaresB > 0.0 ? product / std::sqrt(squaresA * squaresB) : 0.0;
}

double waveCorrelation(const std::vector<float>& clip, const std::vector<float>& recording,
                       std::size_t at, double clipSquares) {
  double product = 0.0, squares = 0.0;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    product += static_cast<double>(clip[i]) * recording[at + i];
    squares += static_cast<double>(recording[at + i]) * recording[at + i];
  }
  return squares > 0.0 ? product / std::sqrt(squares * clipSquares) : 0.0;
}

bool isLocalPeak(const std::vector<double>& values, std::size_t at, std::size_t reach) {
  const std::size_t from = at > reach ? at - reach : 0;
  const std::size_t to = std::min(values.size(), at + reach + 1);
  return std::all_of(values.begin() + static_cast<std::ptrdiff_t>(from),
                     values.begin() + static_cast<std::ptrdiff_t>(to),
                     [&](double value) { return value <= values[at]; });
}

// The samples before a measured part that the band filters run over first, so that
// they start it settled.
constexpr std::size_t kSettling = 4096;

// One second-order section (the Audio EQ Cookbook's low- or high-pass), direct form I.
class Biquad {
 public:
  Biquad(bool highPass, double frequency, double q, int rate) {
    const double w0 = 2.0 * 3.14159265358979 * frequency / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double cosW0 = std::cos(w0);
    const double a0 = 1.0 + alpha;
    const double edge = highPass ? (1.0 + cosW0) / 2.0 : (1.0 - cosW0) / 2.0;
    b = {edge / a0, (highPass ? -2.0 : 2.0) * edge / a0, edge / a0};
    a = {-2.0 * cosW0 / a0, (1.0 - alpha) / a0};
  }

  double operator()(double x) {
    const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

 private:
  std::array<double, 3> b{};
  std::array<double, 2> a{};
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// A fourth-order Butterworth low- or high-pass: two sections with the Qs that make its
// response maximally flat.
class Butterworth {
 public:
  Butterworth(bool highPass, double frequency, int rate)
      : first(highPass, frequency, 0.54119610, rate),
        second(highPass, frequency, 1.30656296, rate) {}

  double operator()(double x) { return second(first(x)); }

 private:
  Biquad first;
  Biquad second;
};

// The level of samples [from, to) through the band's filter.
float bandLevel(const std::vector<float>& samples, std::size_t from, std::size_t to, bool highPass,
                double frequency, int rate) {
  Butterworth filter(highPass, frequency, rate);
  to = std::min(to, samples.size());
  double squares = 0.0;
  for (std::size_t i = from > kSettling ? from - kSettling : 0; i < to; ++i) {
    const double y = filter(samples[i]);
    if (i >= from) squares += y * y;
  }
  return to > from ? static_cast<float>(std::sqrt(squares / static_cast<double>(to - from))) : 0.0f;
}

// The likeness of the clip's and the recording's level envelopes at each hop of the
// recording; empty when the recording is shorter than the clip.
std::vector<double> envelopeLikeness(const std::vector<float>& clip,
                                     const std::vector<float>& clipEnvelope,
                                     const std::vector<float>& recording) {
  const std::vector<float> recordingEnvelope = windowLevels(recording, kHop);
  if (clipEnvelope.empty() || recording.size() < clip.size()) return {};
  std::vector<double> likeness(recordingEnvelope.size() - clipEnvelope.size() + 1);
  for (std::size_t k = 0; k < likeness.size(); ++k) {
    likeness[k] =
        envelopeCorrelation(&recordingEnvelope[k], clipEnvelope.data(), clipEnvelope.size());
  }
  return likeness;
}

// The hops whose envelopes are alike enough to compare the samples around them.
std::vector<std::size_t> likelyHops(const std::vector<double>& likeness,
                                    std::size_t clipEnvelopeSize) {
  std::vector<std::size_t> hops;
  for (std::size_t k = 0; k < likeness.size(); ++k) {
    if (likeness[k] >= kLikelyEnvelope && isLocalPeak(likeness, k, clipEnvelopeSize / 2)) {
      hops.push_back(k);
    }
  }
  return hops;
}

// The first and last sample the fine search compares the clip at around hop `k`.
std::pair<std::size_t, std::size_t> fineRange(std::size_t k, std::size_t clipSize,
                                              std::size_t recordingSize) {
  return {k > kFineReach ? (k - kFineReach) * kHop : 0,
          std::min((k + kFineReach) * kHop, recordingSize - clipSize)};
}

double squaresOf(const std::vector<float>& samples) {
  double squares = 0.0;
  for (float sample : samples) squares += static_cast<double>(sample) * sample;
  return squares;
}

}  // namespace

std::vector<float> windowLevels(const std::vector<float>& samples, std::size_t window) {
  std::vector<float> levels;
  for (std::size_t start = 0; start + window <= samples.size(); start += window) {
    levels.push_back(rootMeanSquare(samples, start, start + window));
  }
  return levels;
}

std::vector<float> sampleSteps(const std::vector<float>& samples) {
  std::vector<float> steps(samples.size(), 0.0f);
  for (std::size_t i = 1; i < samples.size(); ++i) steps[i] = samples[i] - samples[i - 1];
  return steps;
}

float largestMagnitude(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float largest = 0.0f;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
    largest = std::max(largest, std::fabs(samples[i]));
  }
  return largest;
}

float rootMeanSquare(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  to = std::min(to, samples.size());
  if (to <= from) return 0.0f;
  double squares = 0.0;
  for (std::size_t i = from; i < to; ++i) squares += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(squares / static_cast<double>(to - from)));
}

std::optional<std::size_t> firstAbove(const std::vector<float>& samples, std::size_t from,
                                      float level) {
  for (std::size_t i = from; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > level) return i;
  }
  return std::nullopt;
}

double BandLevels::highsOverLowsDb() const {
  return 20.0 * std::log10(static_cast<double>(above) / below);
}

BandLevels bandLevels(const std::vector<float>& samples, std::size_t from, std::size_t to,
                      double frequency, int rate) {
  return {bandLevel(samples, from, to, false, frequency, rate),
          bandLevel(samples, from, to, true, frequency, rate)};
}

std::vector<float> gameSound(const std::string& path) {
  const std::optional<std::vector<unsigned char>> bytes = readFileBytes(path);
  const std::optional<audio::SoundClip> clip = bytes ? audio::decodeSound(*bytes) : std::nullopt;
  std::vector<float> samples;
  if (!clip) return samples;
  for (std::int16_t sample : clip->samples)
    samples.push_back(static_cast<float>(sample) / 32768.0f);
  return samples;
}

std::vector<float> lowPassed(const std::vector<float>& samples, double frequency, int rate) {
  Butterworth filter(false, frequency, rate);
  std::vector<float> passed(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    passed[i] = static_cast<float>(filter(samples[i]));
  }
  return passed;
}

std::vector<std::size_t> placesOf(const std::vector<float>& clip,
                                  const std::vector<float>& recording, double least) {
  std::vector<std::size_t> places;
  const std::vector<float> clipEnvelope = windowLevels(clip, kHop);
  const std::vector<double> likeness = envelopeLikeness(clip, clipEnvelope, recording);
  const double clipSquares = squaresOf(clip);
  for (std::size_t k : likelyHops(likeness, clipEnvelope.size())) {
    const auto [from, to] = fineRange(k, clip.size(), recording.size());
    for (std::size_t at = from; at <= to; ++at) {
      if (!places.empty() && at < places.back() + clip.size()) continue;
      if (waveCorrelation(clip, recording, at, clipSquares) >= least) {
        places.push_back(at);
        break;
      }
    }
  }
  return places;
}

Likeness closestLikeness(const std::vector<float>& clip, const std::vector<float>& recording) {
  const std::vector<float> clipEnvelope = windowLevels(clip, kHop);
  const std::vector<double> likeness = envelopeLikeness(clip, clipEnvelope, recording);
  if (likeness.empty()) return {};
  std::vector<std::size_t> hops = likelyHops(likeness, clipEnvelope.size());
  // Nothing like it in the envelopes: the samples are compared where they come closest.
  if (hops.empty()) {
    hops.push_back(static_cast<std::size_t>(std::max_element(likeness.begin(), likeness.end()) -
                                            likeness.begin()));
  }
  const double clipSquares = squaresOf(clip);
  Likeness closest;
  for (std::size_t k : hops) {
    const auto [from, to] = fineRange(k, clip.size(), recording.size());
    for (std::size_t at = from; at <= to; ++at) {
      const double correlation = waveCorrelation(clip, recording, at, clipSquares);
      if (correlation > closest.correlation) closest = {at, correlation};
    }
  }
  return closest;
}

}  // namespace hofwelt::test
