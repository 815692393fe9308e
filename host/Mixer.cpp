/*
 * Mixes PCM voices of differing rates and formats into one 16-bit stereo stream. play() hands a
 * voice a buffer and a loop count; mix() then steps the voice through it in 16.16 fixed point,
 * resampling by repeating or skipping frames. When the last loop ends the voice raises a flag that
 * takeFinished() hands out once. All of them share the voice map under one lock, and calls on an
 * unknown voice have no effect.
 */
#include "host/Mixer.h"

#include <algorithm>

namespace host {

namespace {

bool playable(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.sampleRate > 0;
}

int16_t clampSample(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// Unity (0xFFFF) keeps the sample; division truncates toward zero, so silence stays silence.
int32_t scaled(int32_t value, uint32_t volume) {
  // The +1 makes full volume exact: 0xFFFF gives 65536/65536, while 0x7FFF halves the sample. The
  // product needs 64 bits.
  return static_cast<int32_t>(static_cast<int64_t>(value) * (volume + 1) / 65536);
}

}  // namespace

Audio::Voice Mixer::openVoice(const PcmFormat& format) {
  if (!playable(format)) return 0;
  std::lock_guard guard(lock_);
  Voice voice = nextVoice_++;
  voices_[voice].format = format;
  return voice;
}

void Mixer::closeVoice(Voice voice) {
  std::lock_guard guard(lock_);
  voices_.erase(voice);
}

void Mixer::play(Voice voice, const uint8_t* pcm, size_t bytes, uint32_t loops) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  VoiceState& v = found->second;
  // Only the pointer is kept: the caller's bytes must stay valid until the voice finishes, is
  // reset or closed, or plays another buffer.
  v.pcm = pcm;
  // A trailing partial frame is dropped; zero loops count as one, and an empty buffer is finished
  // at once.
  v.frameCount = bytes / frameBytes(v);
  v.position = 0;
  v.framesDone = 0;
  v.loopsLeft = v.frameCount ? std::max<uint32_t>(loops, 1) : 0;
  v.finished = v.frameCount == 0;
}

void Mixer::reset(Voice voice) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.loopsLeft = 0;
  found->second.pcm = nullptr;
  // A buffer cut short by a reset is not reported as finished.
  found->second.finished = false;
  found->second.paused = false;
}

void Mixer::setPaused(Voice voice, bool paused) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found != voices_.end()) found->second.paused = paused;
}

bool Mixer::takeFinished(Voice voice) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found == voices_.end() || !found->second.finished) return false;
  found->second.finished = false;
  return true;
}

bool Mixer::playing(Voice voice) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  return found != voices_.end() && found->second.loopsLeft > 0;
}

uint64_t Mixer::framesPlayed(Voice voice) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found == voices_.end()) return 0;
  return found->second.framesDone + (found->second.position >> 16);
}

void Mixer::setRate(Voice voice, uint32_t rate) {
  std::lock_guard guard(lock_);
  auto found = voices_.find(voice);
  if (found != voices_.end()) found->second.rate = std::max<uint32_t>(rate, 1);
}

void Mixer::setVolume(uint16_t left, uint16_t right) {
  std::lock_guard guard(lock_);
  volumeLeft_ = left;
  volumeRight_ = right;
}

int32_t Mixer::sample(const VoiceState& v, uint64_t frame, int channel) const {
  const uint8_t* at = v.pcm + frame * frameBytes(v) + channel * (v.format.bitsPerSample / 8);
  // 8-bit PCM is unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
  if (v.format.bitsPerSample == 8) return (at[0] - 128) * 256;
  return static_cast<int16_t>(at[0] | at[1] << 8);
}

bool Mixer::mixFrame(VoiceState& v, int32_t& left, int32_t& right) {
  if (v.loopsLeft == 0 || v.paused) return false;
  uint64_t frame = v.position >> 16;
  if (frame >= v.frameCount) {
    v.framesDone += v.frameCount;
    // The overshoot carries into the next loop, so looping keeps time: at frame 100.5 of 100,
    // playing goes on at 0.5.
    v.position -= v.frameCount << 16;
    frame -= v.frameCount;
    if (--v.loopsLeft == 0) {
      v.finished = true;
      v.pcm = nullptr;
      return false;
    }
  }
  left += sample(v, frame, 0);
  right += sample(v, frame, v.format.channels - 1);
  // With a rate of 65536, a 22050 Hz voice in a 44100 Hz output steps 32768, half a frame, so each
  // frame sounds twice.
  uint64_t step = static_cast<uint64_t>(v.format.sampleRate) * v.rate / outputRate_;
  // Never 0, or the voice would stay on one frame for ever.
  v.position += std::max<uint64_t>(step, 1);
  return true;
}

// Voice by voice into sums, then scaled and clamped frame by frame: an idle voice costs one
// test a call, not one a frame. Sums are exact, so the order of voices does not matter.
size_t Mixer::mix(int16_t* out, size_t frames) {
  std::lock_guard guard(lock_);
  sums_.assign(2 * frames, 0);
  size_t sounded = 0;
  for (auto& entry : voices_) {
    size_t i = 0;
    while (i < frames && mixFrame(entry.second, sums_[2 * i], sums_[2 * i + 1])) ++i;
    sounded = std::max(sounded, i);
  }
  // Past the last voice's end the sums are zero, and so is every scaled sample.
  for (size_t i = 0; i < sounded; ++i) {
    out[2 * i] = clampSample(scaled(sums_[2 * i], volumeLeft_));
    out[2 * i + 1] = clampSample(scaled(sums_[2 * i + 1], volumeRight_));
  }
  std::fill(out + 2 * sounded, out + 2 * frames, int16_t{0});
  return sounded;
}

}  // namespace host
