/*
 * Encodes a 16-bit PCM sound to MP3 in a single call to LAME plus a flush, with an output buffer
 * sized beforehand. Unsupported formats and encoder errors all come back as an empty vector.
 */
#include "tools/datatool/encoders/Mp3Writer.h"

#include <lame/lame.h>

namespace datatool {

std::vector<uint8_t> mp3File(const PcmSound& sound, int kbps) {
  std::vector<uint8_t> out;
  if (sound.bitsPerSample != 16 || sound.channels < 1 || sound.channels > 2) return out;
  lame_global_flags* encoder = lame_init();
  if (!encoder) return out;
  lame_set_num_channels(encoder, sound.channels);
  lame_set_in_samplerate(encoder, sound.sampleRate);
  lame_set_mode(encoder, sound.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(encoder, kbps);
  // The tag would occupy a first frame that has to be filled in after encoding; the stream here
  // holds only audio.
  lame_set_bWriteVbrTag(encoder, 0);
  if (lame_init_params(encoder) < 0) {
    lame_close(encoder);
    return out;
  }
  std::vector<short> samples(sound.pcm.size() / 2);
  // Joins little-endian byte pairs: 34 12 becomes 0x1234.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<short>(sound.pcm[2 * i] | sound.pcm[2 * i + 1] << 8);
  int frames = static_cast<int>(samples.size() / sound.channels);
  // The size the encoder's documentation asks for: 1.25 x samples + 7200.
  out.resize(frames + frames / 4 + 7200);
  // Counts are per channel. Mono passes the same buffer as left and right.
  int written = sound.channels == 1
                    ? lame_encode_buffer(encoder, samples.data(), samples.data(), frames, out.data(),
                                         static_cast<int>(out.size()))
                    : lame_encode_buffer_interleaved(encoder, samples.data(), frames, out.data(),
                                                     static_cast<int>(out.size()));
  // LAME holds back samples until it is flushed, so the tail is appended behind the bytes already
  // written, before the encoder is closed.
  int flushed = written < 0 ? -1 : lame_encode_flush(encoder, out.data() + written, static_cast<int>(out.size()) - written);
  lame_close(encoder);
  out.resize(written < 0 || flushed < 0 ? 0 : written + flushed);
  return out;
}

}  // namespace datatool
