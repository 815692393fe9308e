#include "host/headless/HeadlessAudio.h"

#include <algorithm>

namespace host {

HeadlessAudio::HeadlessAudio(Host& clock, int outputRate)
    : Mixer(outputRate), clock_(clock), lastTick_(clock.tickCount()) {}

void HeadlessAudio::update() {
  uint32_t now = clock_.tickCount();
  elapsedMs_ += now - lastTick_;  // the tick count wraps; the difference does not
  lastTick_ = now;
  uint64_t due = elapsedMs_ * outputRate() / 1000;
  constexpr size_t kChunk = 1024;
  int16_t block[2 * kChunk];
  while (framesMixed_ < due) {
    size_t frames = static_cast<size_t>(std::min<uint64_t>(due - framesMixed_, kChunk));
    size_t sounded = mix(block, frames);
    captured_.insert(captured_.end(), block, block + 2 * sounded);
    framesMixed_ += frames;
  }
  // Trimmed only once twice the limit is held, so the cost of dropping stays small per frame.
  if (captured_.size() > 4 * captureLimit_)
    captured_.erase(captured_.begin(), captured_.end() - static_cast<std::ptrdiff_t>(2 * captureLimit_));
}

}  // namespace host
