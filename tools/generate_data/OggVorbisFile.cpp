#include "tools/generate_data/OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <utility>

namespace hofwelt::datagen {
namespace {

// Quality 0.4 (about 128 kbit/s for stereo music, less for a mono sound) keeps the
// noise of the hiss and the wind free of artefacts.
constexpr float kQuality = 0.4f;
constexpr int kSerialNumber = 0x486f6677;
constexpr int kBlock = 1024;

// The libvorbis encoder and its Ogg stream, from the headers to the last page.
class Encoder {
 public:
  explicit Encoder(int channels) : channels_(channels) {
    vorbis_info_init(&info_);
    vorbis_encode_init_vbr(&info_, channels, kSoundRate, kQuality);
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerialNumber);
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void writeHeaders() {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio starts on a page of its own, as the format asks.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(page);
  }

  // Hands over frames (all channels of one instant) in blocks; none at all ends the sound.
  void encode(const float* interleaved, int frames) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels_; ++channel) {
          buffer[channel][frame] = interleaved[frame * channels_ + channel];
        }
      }
    }
    vorbis_analysis_wrote(&dsp_, frames);
    drainPackets();
  }

  std::vector<unsigned char> bytes;

 private:
  void drainPackets() {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
      }
    }
    ogg_page page;
    if (ogg_stream_eos(&stream_) != 0) {
      while (ogg_stream_flush(&stream_, &page) != 0) append(page);
    }
  }

  void append(const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }

  int channels_;
  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::vector<unsigned char> encodeOggVorbis(const Samples& interleaved, int channels) {
  Encoder encoder(channels);
  encoder.writeHeaders();
  const int frames = static_cast<int>(interleaved.size()) / channels;
  for (int start = 0; start < frames; start += kBlock) {
    encoder.encode(interleaved.data() + start * channels, std::min(kBlock, frames - start));
  }
  encoder.encode(nullptr, 0);
  return std::move(encoder.bytes);
}

}  // namespace hofwelt::datagen
