#pragma once
// The machine's sound output as the stand-in's wave-out device sees it: a few PCM voices, each
// playing one buffer a number of times, mixed into one output. The audio thread (or, headless, the
// virtual clock) only marks a voice's buffer finished; the stand-in collects that mark on the main
// thread through takeFinished.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/Host.h"

namespace host {

class Audio {
 public:
  using Voice = int;  // 0 is never a voice
  static constexpr uint32_t kUnityRate = 0x10000;  // 16.16 playback rate

  virtual ~Audio() = default;

  // A new silent voice for PCM of the format (8-bit unsigned or 16-bit signed little-endian,
  // 1 or 2 channels); 0 when the format is not playable.
  virtual Voice openVoice(const PcmFormat& format) = 0;
  virtual void closeVoice(Voice voice) = 0;

  // Plays `bytes` of PCM `loops` times (at least once), replacing what the voice played. The
  // buffer stays the caller's and must live until the voice finishes, is reset or closed.
  virtual void play(Voice voice, const uint8_t* pcm, size_t bytes, uint32_t loops) = 0;
  // Stops at once and forgets the buffer; a finished mark not yet taken is dropped. Ends a pause.
  virtual void reset(Voice voice) = 0;
  // A paused voice sounds nothing and keeps its place until unpaused; the pause holds across a new
  // `play`, and a reset ends it.
  virtual void setPaused(Voice voice, bool paused) = 0;
  // True once after the voice's buffer has played all its loops.
  virtual bool takeFinished(Voice voice) = 0;
  // True while a buffer is playing.
  virtual bool playing(Voice voice) = 0;
  // Sample frames of the buffer played since `play`, loops included.
  virtual uint64_t framesPlayed(Voice voice) = 0;
  virtual void setRate(Voice voice, uint32_t rate) = 0;

  // Output volume of all voices, 0..0xFFFF per channel; 0xFFFF passes samples unchanged.
  virtual void setVolume(uint16_t left, uint16_t right) = 0;

  // Main-thread step: the headless output catches up with the virtual clock here.
  virtual void update() {}
};

// The sound output in use, or null when the machine has none.
Audio* audio();
void installAudio(std::unique_ptr<Audio> audio);

}  // namespace host
