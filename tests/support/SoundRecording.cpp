// The wave writer's configuration handed to the game, and its recording read back.
#include "tests/support/SoundRecording.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/GameProcess.h"

namespace hofwelt::test {
namespace {

// Points the game at an OpenAL Soft configuration that records its mix to a WAV file, then reads
// that file back as samples. The constructor writes the configuration, and the environment entry
// has to reach the game before there is a recording. A full read loads the whole file, while the
// frame count takes only its size and header; both find the samples by the same chunk search.
constexpr std::size_t kBytesPerFrame = 4;  // two channels of 16 bits
constexpr float kFullScale = 32768.0f;

std::string readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string readHeader(const std::string& path) {
  std::string header(128, '\0');
  std::ifstream file(path, std::ios::binary);
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  // Cut to what was really read, so the filler zeros of a short file are not searched; a missing
  // file gives an empty string.
  header.resize(static_cast<std::size_t>(file.gcount()));
  return header;
}

// Where the samples begin: after the "data" chunk's id and size; 0 while the header is
// still unwritten.
std::size_t dataStart(const std::string& bytes) {
  // The search starts past the 12 bytes of RIFF id, size and WAVE id. With the chunk's id at 36,
  // the samples begin at 36 + 8 = 44.
  const std::size_t data = bytes.find("data", 12);
  return data == std::string::npos ? 0 : data + 8;
}

float sampleAt(const std::string& bytes, std::size_t offset) {
  std::int16_t value = 0;
  // Copied, since a cast pointer would break the alignment and aliasing rules. The bytes 00 40
  // give 16384, which is 0.5.
  std::memcpy(&value, bytes.data() + offset, sizeof value);  // little-endian, as the machine
  return static_cast<float>(value) / kFullScale;
}

// The body starts inside [general], so its general keys must come before any section it opens
// itself.
std::string configuration(const std::string& body) {
  // The system's own configuration (a user's, say) must not change what is tested.
  return "[general]\n" + body;
}

std::string environmentEntry(const std::string& configPath) {
  return "ALSOFT_CONF=" + pathAsTheGameSeesIt(configPath);
}

}  // namespace

// Takes its length from the left channel, so the right one must be as long; readWave sizes both
// alike.
std::vector<float> StereoSound::mono() const {
  std::vector<float> mixed(frames());
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = 0.5f * (left[i] + right[i]);
  return mixed;
}

StereoSound readWave(const std::string& path) {
  const std::string bytes = readBytes(path);
  StereoSound sound;
  const std::size_t start = dataStart(bytes);
  if (start == 0) return sound;
  const std::size_t frames = (bytes.size() - start) / kBytesPerFrame;
  sound.left.resize(frames);
  sound.right.resize(frames);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    sound.left[frame] = sampleAt(bytes, start + frame * kBytesPerFrame);
    sound.right[frame] = sampleAt(bytes, start + frame * kBytesPerFrame + 2);
  }
  return sound;
}

// Both paths come from `scratch`, which the class declares first so that it is built before them.
SoundRecording::SoundRecording()
    : wavePath(scratch.path("recording.wav")), configPath(scratch.path("alsoft.conf")) {
  scratch.write("alsoft.conf", configuration("drivers = wave\n"
                                             "channels = stereo\n"
                                             "sample-type = int16\n"
                                             "frequency = " +
                                             std::to_string(kRecordingRate) +
                                             "\n"
                                             "output-limiter = false\n"
                                             "hrtf = false\n"
                                             "[wave]\n"
                                             "file = " +
                                             pathAsTheGameSeesIt(wavePath) + "\n"));
}

std::vector<std::string> SoundRecording::environment() const {
  return {environmentEntry(configPath)};
}

std::size_t SoundRecording::framesSoFar() const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(wavePath, error);
  if (error) return 0;
  const std::size_t start = dataStart(readHeader(wavePath));
  // The unsigned difference would wrap if the file ended inside the chunk's size field, hence the
  // second test. A frame half written is dropped: 1054 bytes with a start of 44 give 1010 / 4 =
  // 252 frames.
  return start == 0 || size < start ? 0 : (size - start) / kBytesPerFrame;
}

bool SoundRecording::saveSpectrogram(const std::string& imagePath) const {
  const std::string command =
      "sox '" + wavePath + "' -n spectrogram -o '" + imagePath + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

bool SoundRecording::saveWave(const std::string& path) const {
  std::error_code error;
  std::filesystem::copy_file(wavePath, path, std::filesystem::copy_options::overwrite_existing,
                             error);
  return !error;
}

std::vector<std::string> environmentWithoutSoundDevice(const ScratchFiles& scratch) {
  return {environmentEntry(scratch.write("alsoft.conf", configuration("drivers = none\n")))};
}

}  // namespace hofwelt::test
