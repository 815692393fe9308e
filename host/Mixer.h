#pragma once
// The voices of an `Audio` and their mixing into 16-bit stereo at the output rate, shared by the
// headless and the SDL output. Every operation takes one lock, so the thread that mixes and the
// threads that start and stop voices never see a voice half changed.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "host/Audio.h"

namespace host {

class Mixer : public Audio {
 public:
  explicit Mixer(int outputRate) : outputRate_(outputRate) {}

  Voice openVoice(const PcmFormat& format) override;
  void closeVoice(Voice voice) override;
  void play(Voice voice, const uint8_t* pcm, size_t bytes, uint32_t loops) override;
  void reset(Voice voice) override;
  void setPaused(Voice voice, bool paused) override;
  bool takeFinished(Voice voice) override;
  bool playing(Voice voice) override;
  uint64_t framesPlayed(Voice voice) override;
  void setRate(Voice voice, uint32_t rate) override;
  void setVolume(uint16_t left, uint16_t right) override;

  int outputRate() const { return outputRate_; }

 protected:
  // Mixes `frames` stereo frames into `out`. Voices only end inside one call (they start between
  // calls), so the frames where something sounded are a prefix: the count of them is returned.
  size_t mix(int16_t* out, size_t frames);

 private:
  struct VoiceState {
    PcmFormat format;
    const uint8_t* pcm = nullptr;
    uint64_t frameCount = 0;
    uint32_t loopsLeft = 0;      // 0: idle
    uint64_t position = 0;       // 16.16 frames into the current loop
    uint64_t framesDone = 0;     // frames of completed loops
    uint32_t rate = kUnityRate;  // 16.16
    bool finished = false;
    bool paused = false;
  };

  int frameBytes(const VoiceState& v) const { return v.format.channels * v.format.bitsPerSample / 8; }
  int32_t sample(const VoiceState& v, uint64_t frame, int channel) const;
  // Adds the voice's next frame to left and right and steps it; false once it has ended.
  bool mixFrame(VoiceState& v, int32_t& left, int32_t& right);

  std::mutex lock_;
  std::map<Voice, VoiceState> voices_;
  std::vector<int32_t> sums_;  // stereo sums of one mix call; kept so the audio thread rarely allocates
  Voice nextVoice_ = 1;
  int outputRate_;
  uint32_t volumeLeft_ = 0xFFFF, volumeRight_ = 0xFFFF;
};

}  // namespace host
