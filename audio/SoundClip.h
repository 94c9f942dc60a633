// A sound file decoded to mono 16-bit samples in memory: the one place that reads Ogg
// Vorbis, so every sound the game plays has passed the same checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hofwelt::audio {

// Mono PCM: one sample per frame, at sampleRate frames per second.
struct SoundClip {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

// The longest sound accepted, in samples (five minutes at 48 kHz), so that a few bytes
// claiming an endless sound cannot exhaust the memory.
inline constexpr std::size_t kMostSoundSamples = std::size_t{5} * 60 * 48000;

// The sample rates accepted: those sound hardware plays.
inline constexpr long kFewestSamplesPerSecond = 8000;
inline constexpr long kMostSamplesPerSecond = 192000;

// A whole Ogg Vorbis file held in memory, decoded. Nothing when the bytes are empty, not
// Ogg Vorbis, not mono, at another rate than those above, cut short, damaged anywhere (a page that
// fails its checksum, a hole in the audio, bytes after the end), silent for lack of samples or
// longer than mostSamples. Prints nothing: the caller names the file.
std::optional<SoundClip> decodeSound(const std::vector<unsigned char>& fileBytes,
                                     std::size_t mostSamples = kMostSoundSamples);

}  // namespace hofwelt::audio
