// The sounds under data/, decoded as the game decodes them: their format and length,
// their levels, loops that run on without a click, a moo that is voiced and low and a
// hiss that is broadband.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/SoundClip.h"
#include "base/FileBytes.h"
#include "base/GameFiles.h"

namespace {

using hofwelt::audio::SoundClip;

constexpr int kRate = 44100;

SoundClip loadSound(const char* path) {
  const auto bytes = hofwelt::readFileBytes(path);
  if (!bytes) return {};
  return hofwelt::audio::decodeSound(*bytes).value_or(SoundClip{});
}

float toFloat(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

float peakOf(const SoundClip& clip) {
  int largest = 0;
  for (std::int16_t sample : clip.samples) largest = std::max(largest, std::abs(int{sample}));
  return static_cast<float>(largest) / 32767.0f;
}

struct SoundCase {
  const char* path;
  int samples;
  bool loops;
};

const SoundCase kSoundCases[] = {{hofwelt::files::kHoseSound, 88200, true},
                                 {hofwelt::files::kMooSound, 66150, false},
                                 {hofwelt::files::kHappyMooSound, 44100, false},
                                 {hofwelt::files::kStepSound, 11466, false},
                                 {hofwelt::files::kMeadowSound, 441000, true}};

class SoundFileTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFileTest, DecodesAsMonoAt44100HzOfItsLength) {
  const SoundClip clip = loadSound(GetParam().path);
  EXPECT_EQ(clip.sampleRate, kRate);
  EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(GetParam().samples));
}

// The loudness in dB of the 20 ms from `start`, wrapping round to the sound's start.
double loudnessAt(const std::vector<std::int16_t>& s, std::size_t start) {
  constexpr std::size_t kWindow = kRate / 50;
  double squares = 1.0;
  for (std::size_t i = start; i < start + kWindow; ++i) {
    const double sample = s[i % s.size()];
    squares += sample * sample;
  }
  return 10.0 * std::log10(squares / kWindow);
}

// How much the loudness changes from one 20 ms to the next at 90 % of the places in the
// sound, with the place where it repeats left out.
double usualLoudnessChange(const std::vector<std::int16_t>& s) {
  constexpr std::size_t kWindow = kRate / 50;
  std::vector<double> changes;
  for (std::size_t start = kWindow; start + kWindow <= s.size(); start += kWindow) {
    changes.push_back(std::abs(loudnessAt(s, start) - loudnessAt(s, start - kWindow)));
  }
  std::sort(changes.begin(), changes.end());
  return changes.empty() ? 0.0 : changes[changes.size() * 9 / 10];
}

// A loop's last sample runs on into its first no further than one sample usually runs
// on into the next, and its loudness no more than usual; a sound played once starts and
// ends in silence. Either way it never clicks.
TEST_P(SoundFileTest, NoJumpWhereItStartsOrRepeats) {
  const SoundClip clip = loadSound(GetParam().path);
  ASSERT_GT(clip.samples.size(), std::size_t{kRate} / 10);
  const std::vector<std::int16_t>& s = clip.samples;
  if (!GetParam().loops) {
    EXPECT_LT(std::abs(toFloat(s.front())), 0.005f);
    EXPECT_LT(std::abs(toFloat(s.back())), 0.005f);
    return;
  }
  double squares = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const double step = toFloat(s[i]) - toFloat(s[i - 1]);
    squares += step * step;
  }
  const double typicalStep = std::sqrt(squares / static_cast<double>(s.size() - 1));
  EXPECT_LT(std::abs(toFloat(s.front()) - toFloat(s.back())), 3.0 * typicalStep);
  const std::size_t lastWindow = s.size() - kRate / 50;
  EXPECT_LE(std::abs(loudnessAt(s, 0) - loudnessAt(s, lastWindow)), usualLoudnessChange(s));
}

TEST_P(SoundFileTest, PeaksWellBelowFullScale) {
  EXPECT_LT(peakOf(loadSound(GetParam().path)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, SoundFileTest, ::testing::ValuesIn(kSoundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                           std::string name = info.param.path;
                           name = name.substr(name.find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(SoundLevelsTest, EverySoundAtOnceStaysBelowFullScale) {
  float sum = 0.0f;
  for (const char* path : hofwelt::files::kSounds) sum += peakOf(loadSound(path));
  EXPECT_LT(sum, 1.0f);
}

// ---------------------------------------------------------------- how they sound

// The pitch of the samples around `seconds`, from the strongest normalised
// autocorrelation between 60 and 400 Hz; its strength tells a voiced sound from noise.
struct Pitch {
  float hertz = 0.0f;
  float strength = 0.0f;
};

Pitch pitchAround(const SoundClip& clip, float seconds) {
  constexpr int kWindow = 2048;
  const auto start = static_cast<std::size_t>(seconds * kRate);
  Pitch best;
  if (clip.samples.size() < start + 2 * kWindow) return best;
  const std::vector<double> s(clip.samples.begin() + start,
                              clip.samples.begin() + start + 2 * kWindow);
  for (int lag = kRate / 400; lag <= kRate / 60; ++lag) {
    double product = 0.0, first = 0.0, second = 0.0;
    for (int i = 0; i < kWindow; ++i) {
      product += s[i] * s[i + lag];
      first += s[i] * s[i];
      second += s[i + lag] * s[i + lag];
    }
    const auto strength = static_cast<float>(product / std::sqrt(first * second + 1.0));
    if (strength > best.strength) best = {static_cast<float>(kRate) / lag, strength};
  }
  return best;
}

TEST(SoundCharacterTest, MooIsVoicedWithALowPitch) {
  const SoundClip moo = loadSound(hofwelt::files::kMooSound);
  for (float seconds : {0.3f, 0.7f, 1.1f}) {
    const Pitch pitch = pitchAround(moo, seconds);
    EXPECT_GT(pitch.strength, 0.8f) << "at " << seconds << " s";
    EXPECT_GT(pitch.hertz, 80.0f) << "at " << seconds << " s";
    EXPECT_LT(pitch.hertz, 160.0f) << "at " << seconds << " s";
  }
}

TEST(SoundCharacterTest, HappyMooIsVoicedAndHigherThanTheMoo) {
  const Pitch moo = pitchAround(loadSound(hofwelt::files::kMooSound), 0.7f);
  const Pitch happy = pitchAround(loadSound(hofwelt::files::kHappyMooSound), 0.7f);
  EXPECT_GT(happy.strength, 0.8f);
  EXPECT_GT(happy.hertz, 1.3f * moo.hertz);
  EXPECT_LT(happy.hertz, 300.0f);
}

// The power per hertz in octave bands from 250 Hz to 16 kHz, over blocks of the sound.
std::vector<double> octaveDensities(const SoundClip& clip) {
  constexpr int kBlock = 1024;
  constexpr double kPiDouble = 3.14159265358979323846;
  std::vector<double> bands(6, 0.0);
  for (std::size_t start = 0; start + kBlock <= clip.samples.size(); start += 4 * kBlock) {
    for (int bin = 1; bin < kBlock / 2; ++bin) {
      const double hertz = static_cast<double>(bin) * kRate / kBlock;
      if (hertz < 250.0) continue;
      double re = 0.0, im = 0.0;
      for (int i = 0; i < kBlock; ++i) {
        const double angle = 2.0 * kPiDouble * bin * i / kBlock;
        const double window = 0.5 - 0.5 * std::cos(2.0 * kPiDouble * i / kBlock);
        re += window * clip.samples[start + i] * std::cos(angle);
        im -= window * clip.samples[start + i] * std::sin(angle);
      }
      const auto band = static_cast<std::size_t>(std::log2(hertz / 250.0));
      if (band < bands.size()) bands[band] += (re * re + im * im) / (250 << band);
    }
  }
  return bands;
}

// Every octave from 500 Hz to 8 kHz carries the hiss within 15 dB of its strongest; a
// voice, in contrast, is 30 dB weaker from 4 kHz on than where its harmonics crowd.
TEST(SoundCharacterTest, HissIsBroadbandUnlikeTheMoo) {
  const std::vector<double> hiss = octaveDensities(loadSound(hofwelt::files::kHoseSound));
  const double hissMost = *std::max_element(hiss.begin(), hiss.end());
  ASSERT_GT(hissMost, 0.0);
  for (std::size_t band = 1; band <= 4; ++band) {
    EXPECT_GT(hiss[band], hissMost / 30.0) << "octave from " << (250 << band) << " Hz";
  }
  const std::vector<double> moo = octaveDensities(loadSound(hofwelt::files::kMooSound));
  const double mooMost = *std::max_element(moo.begin(), moo.end());
  EXPECT_LT(moo[4], mooMost / 1000.0) << "the moo from 4 kHz to 8 kHz";
}

}  // namespace
