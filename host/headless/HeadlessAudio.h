#pragma once
// The sound output of tests and CI: voices are mixed only as the virtual clock moves on, and the
// newest frames in which some voice sounded are kept (a minute of them unless a test asks for
// fewer), so a test can compare what played with what it gave while a long run, a fuzzing run
// above all, stays small. Stretches where nothing plays are not kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Mixer.h"

namespace host {

class HeadlessAudio : public Mixer {
 public:
  static constexpr int kOutputRate = 22050;
  static constexpr size_t kDefaultCaptureFrames = 60 * kOutputRate;

  explicit HeadlessAudio(Host& clock, int outputRate = kOutputRate);

  // Mixes from the last update up to the host's clock.
  void update() override;

  // Interleaved left and right samples.
  const std::vector<int16_t>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }
  // Keeps at least the newest `frames` frames and at most twice as many (at least one).
  void setCaptureLimit(size_t frames) { captureLimit_ = frames ? frames : 1; }

 private:
  Host& clock_;
  uint32_t lastTick_;
  uint64_t elapsedMs_ = 0;
  uint64_t framesMixed_ = 0;
  std::vector<int16_t> captured_;
  size_t captureLimit_ = kDefaultCaptureFrames;
};

}  // namespace host
