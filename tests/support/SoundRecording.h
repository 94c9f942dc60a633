// The game's mix recorded by OpenAL Soft's wave writer, which a configuration file handed
// to the game through ALSOFT_CONF chooses instead of a device: exactly what the speakers
// would get, read back as stereo samples for the tests to analyse.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/ScratchFiles.h"

namespace hofwelt::test {

inline constexpr int kRecordingRate = 44100;

struct StereoSound {
  std::vector<float> left;  // full scale is 1
  std::vector<float> right;

  std::size_t frames() const { return left.size(); }
  // Seconds from the start of the recording to frame `frame`, and back.
  static double seconds(std::size_t frame) { return static_cast<double>(frame) / kRecordingRate; }
  static std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(seconds * kRecordingRate);
  }
  std::vector<float> mono() const;  // the mean of both channels
};

// A 16-bit stereo PCM WAV file as the wave writer leaves it. It writes the sizes into the
// header only when the device closes, so the samples are taken to the end of the file:
// a recording still under way reads as far as it has got.
StereoSound readWave(const std::string& path);

class SoundRecording {
 public:
  // A configuration in a scratch folder: the wave writer, 44.1 kHz 16-bit stereo, no
  // limiter (so that a sum above full scale shows as clipping), into a file beside it.
  SoundRecording();

  // What hands the configuration to the game; its paths as the game sees them.
  std::vector<std::string> environment() const;
  StereoSound read() const { return readWave(wavePath); }
  // The frames written so far: the writer runs on the clock, so this is the moment in the
  // recording of what the test does now, give or take one mix update.
  std::size_t framesSoFar() const;
  // Draws the recording's spectrogram with sox into a PNG image; false when that failed.
  bool saveSpectrogram(const std::string& imagePath) const;
  // Copies the WAV file as it is now to `path`, to be listened to and analysed again;
  // false when that failed.
  bool saveWave(const std::string& path) const;

 private:
  ScratchFiles scratch;
  std::string wavePath;
  std::string configPath;
};

// A configuration that names only an output the library does not have: the game finds no
// sound device, as in a container or on a machine without a sound card.
std::vector<std::string> environmentWithoutSoundDevice(const ScratchFiles& scratch);

}  // namespace hofwelt::test
