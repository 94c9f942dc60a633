#include "audio/SoundClip.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace hofwelt::audio {
namespace {

// Far more than any Ogg Vorbis file of kMostSoundSamples takes, even at the top quality.
constexpr std::size_t kMostFileBytes = std::size_t{16} << 20;

// Whether the bytes are whole Ogg pages from first to last, each passing its checksum,
// the last one ending its stream. vorbisfile itself takes a file cut at a page boundary
// for a shorter sound and steps over damaged pages, which would play a sound cut short.
bool wholeOggPages(const std::vector<unsigned char>& bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  bool whole = buffer != nullptr;
  if (whole) {
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  }
  std::size_t paged = 0;
  bool endOfStream = false;
  ogg_page page;
  while (whole) {
    const long step = ogg_sync_pageseek(&sync, &page);
    if (step == 0) break;
    whole = step > 0;  // a negative step skipped bytes that are no page
    if (whole) {
      paged += static_cast<std::size_t>(step);
      endOfStream = ogg_page_eos(&page) != 0;
    }
  }
  ogg_sync_clear(&sync);
  return whole && paged == bytes.size() && endOfStream;
}

// The file bytes as vorbisfile reads them: a position in memory it can seek.
struct MemoryReader {
  const std::vector<unsigned char>& bytes;
  std::size_t position = 0;
};

std::size_t readFromMemory(void* into, std::size_t size, std::size_t count, void* source) {
  auto& reader = *static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const std::size_t left = reader.bytes.size() - reader.position;
  const std::size_t items = std::min(count, left / size);
  std::memcpy(into, reader.bytes.data() + reader.position, items * size);
  reader.position += items * size;
  return items;
}

int seekInMemory(void* source, ogg_int64_t offset, int whence) {
  auto& reader = *static_cast<MemoryReader*>(source);
  const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
  ogg_int64_t from = 0;
  if (whence == SEEK_CUR) from = static_cast<ogg_int64_t>(reader.position);
  if (whence == SEEK_END) from = size;
  if (offset < -from || offset > size - from) return -1;
  reader.position = static_cast<std::size_t>(from + offset);
  return 0;
}

long tellInMemory(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

// An open vorbisfile decoder, cleared however the decoding ends.
class VorbisFile {
 public:
  explicit VorbisFile(MemoryReader& reader) {
    const ov_callbacks callbacks{readFromMemory, seekInMemory, nullptr, tellInMemory};
    open = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (open) ov_clear(&file);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  bool open = false;
  OggVorbis_File file{};
};

std::int16_t toSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Every sample of every link, as long as each link is mono at the first link's rate.
std::optional<SoundClip> decodeAll(OggVorbis_File& file, std::size_t mostSamples) {
  const vorbis_info* first = ov_info(&file, -1);
  if (first == nullptr || first->channels != 1 || first->rate < kFewestSamplesPerSecond ||
      first->rate > kMostSamplesPerSecond) {
    return std::nullopt;
  }
  // The length the last page claims turns a long sound away before it is decoded; the
  // count while decoding holds against a claim that lies.
  const ogg_int64_t claimed = ov_pcm_total(&file, -1);
  if (claimed < 0 || static_cast<std::uint64_t>(claimed) > mostSamples) return std::nullopt;
  SoundClip clip;
  clip.sampleRate = static_cast<int>(first->rate);
  for (;;) {
    float** channels = nullptr;
    int link = 0;
    const long frames = ov_read_float(&file, &channels, 4096, &link);
    if (frames == 0) break;
    if (frames < 0) return std::nullopt;  // a hole or a broken link
    const vorbis_info* info = ov_info(&file, link);
    if (info == nullptr || info->channels != 1 || info->rate != first->rate) return std::nullopt;
    if (clip.samples.size() + static_cast<std::size_t>(frames) > mostSamples) {
      return std::nullopt;
    }
    std::transform(channels[0], channels[0] + frames, std::back_inserter(clip.samples), toSample);
  }
  if (clip.samples.empty()) return std::nullopt;
  return clip;
}

}  // namespace

std::optional<SoundClip> decodeSound(const std::vector<unsigned char>& fileBytes,
                                     std::size_t mostSamples) {
  if (fileBytes.empty() || fileBytes.size() > kMostFileBytes) return std::nullopt;
  if (!wholeOggPages(fileBytes)) return std::nullopt;
  MemoryReader reader{fileBytes};
  VorbisFile vorbis(reader);
  if (!vorbis.open) return std::nullopt;
  return decodeAll(vorbis.file, mostSamples);
}

}  // namespace hofwelt::audio
