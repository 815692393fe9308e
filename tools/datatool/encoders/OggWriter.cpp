/*
 * Encodes 16-bit PCM to Ogg Vorbis by pushing it through libvorbis in small chunks and collecting
 * the finished pages in one byte vector. An Encoder must be started, written to, ended with a
 * write of 0 frames and then finished, in that order. Its pages are appended to the caller's
 * vector as they fill.
 */
#include "tools/datatool/encoders/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace datatool {

namespace {

constexpr int kAnalysisFrames = 1024;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Keeps the libvorbis and libogg state of one stream. The library's structs point at each other
// (dsp to info, block to dsp), so an Encoder must not be copied or moved between start() and
// finish().
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;

  // On refusal it has cleared info and set up nothing else, so finish() must not be called after a
  // false.
  bool start(const PcmSound& sound, float quality, std::vector<uint8_t>& out) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.sampleRate, quality) != 0) {
      vorbis_info_clear(&info);
      return false;
    }
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces out even part-filled pages, so that the first audio packet begins on a fresh
    // page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);
    return true;
  }

  // Hands `frames` analysed frames to the encoder (0 ends the stream) and writes finished pages.
  void write(int frames, std::vector<uint8_t>& out) {
    vorbis_analysis_wrote(&dsp, frames);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      // One block may release no packet or several, and a packet need not complete a page, hence
      // the nested loops.
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
      }
    }
  }

  // Releases in reverse order of setup, since the later structs refer to the earlier ones.
  void finish() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// Samples are interleaved: frame 10, channel 1 of a stereo sound starts at byte (10 * 2 + 1) * 2 =
// 42. The result lies in -1.0 up to just below 1.0.
float sampleAt(const PcmSound& sound, size_t frame, int channel) {
  size_t at = (frame * sound.channels + channel) * 2;
  return static_cast<int16_t>(sound.pcm[at] | sound.pcm[at + 1] << 8) / 32768.0f;
}

}  // namespace

std::vector<uint8_t> oggFile(const PcmSound& sound, float quality) {
  std::vector<uint8_t> out;
  if (sound.bitsPerSample != 16 || sound.channels < 1) return out;
  Encoder encoder;
  if (!encoder.start(sound, quality, out)) return out;
  size_t total = sound.pcm.size() / (2 * sound.channels);
  for (size_t done = 0; done < total;) {
    // 4410 frames go in as four chunks of 1024 and one of 314.
    int frames = static_cast<int>(std::min<size_t>(kAnalysisFrames, total - done));
    // The buffer is asked for anew each round because the library may move it as it grows.
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, frames);
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < sound.channels; ++c) buffer[c][i] = sampleAt(sound, done + i, c);
    encoder.write(frames, out);
    done += frames;
  }
  // Marks the end of the stream, which also brings out the last, part-filled page.
  encoder.write(0, out);
  encoder.finish();
  return out;
}

}  // namespace datatool
