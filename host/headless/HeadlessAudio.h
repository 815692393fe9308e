#pragma once
// The sound output of tests and CI: voices are mixed only as the virtual clock moves on, and every
// frame in which some voice sounded is kept, so a test can compare what played with what it gave.
// Stretches where nothing plays are not kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Mixer.h"

namespace host {

class HeadlessAudio : public Mixer {
 public:
  static constexpr int kOutputRate = 22050;

  explicit HeadlessAudio(Host& clock, int outputRate = kOutputRate);

  // Mixes from the last update up to the host's clock.
  void update() override;

  // Interleaved left and right samples.
  const std::vector<int16_t>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }
  // Keeps about the newest `frames` frames, so long runs stay small (0 = keep all).
  void setCaptureLimit(size_t frames) { captureLimit_ = frames; }

 private:
  Host& clock_;
  uint32_t lastTick_;
  uint64_t elapsedMs_ = 0;
  uint64_t framesMixed_ = 0;
  std::vector<int16_t> captured_;
  size_t captureLimit_ = 0;
};

}  // namespace host
