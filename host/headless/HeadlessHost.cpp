/*
 * Simulates a device for a program under test. Scheduled events wait in a queue sorted by tick
 * until the clock reaches them, and presented frames are copied into a history. That history is
 * two deques kept in step, the frames and whether the filter accepted each, so an insertion or
 * removal must touch both.
 */
#include "host/headless/HeadlessHost.h"

#include <algorithm>

namespace host {

HeadlessHost::HeadlessHost(std::filesystem::path deviceRoot) : deviceRoot_(std::move(deviceRoot)) {}

void HeadlessHost::schedule(uint32_t tick, const Event& event) {
  // upper_bound finds the place after events of the same tick, so those come out in the order they
  // were scheduled.
  auto later = std::upper_bound(script_.begin(), script_.end(), tick,
                                [](uint32_t t, const Timed& timed) { return t < timed.tick; });
  script_.insert(later, Timed{tick, event});
}

bool HeadlessHost::pollEvent(Event& event) {
  if (script_.empty() || script_.front().tick > clock_) return false;
  event = script_.front().event;
  script_.pop_front();
  return true;
}

void HeadlessHost::present(const uint16_t* pixels, int width, int height, int pitch) {
  if (countOnly_) {
    ++presented_;
    return;
  }
  Frame frame;
  frame.tick = clock_;
  frame.width = width;
  frame.height = height;
  // Into the buffer of the last dropped frame: no allocation, no clearing, one copy.
  frame.pixels = std::move(spare_);
  if (pitch == width) {
    frame.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
  } else {
    frame.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::copy_n(pixels + static_cast<size_t>(y) * pitch, width, frame.pixels.begin() + static_cast<size_t>(y) * width);
  }
  frameWanted_.push_back(wanted_ && wanted_(frame));
  frames_.push_back(std::move(frame));
  ++presented_;
  // The frame that just left the newest `keep_` stays only if it was wanted.
  if (frames_.size() > keep_) dropFrameAt(frames_.size() - keep_ - 1);
}

const Frame& HeadlessHost::lastFrame() const {
  static const Frame none;
  return frames_.empty() ? none : frames_.back();
}

void HeadlessHost::keepFrames(size_t n) {
  keep_ = std::max<size_t>(n, 1);
  // Goes from newest to oldest, so an erase shifts only frames already visited. Raising the count
  // brings no dropped frame back.
  for (size_t i = frames_.size() > keep_ ? frames_.size() - keep_ : 0; i-- > 0;) dropFrameAt(i);
}

void HeadlessHost::dropFrameAt(size_t index) {
  if (frameWanted_[index]) return;
  spare_ = std::move(frames_[index].pixels);
  frames_.erase(frames_.begin() + static_cast<long>(index));
  frameWanted_.erase(frameWanted_.begin() + static_cast<long>(index));
}

void HeadlessHost::sleep(uint32_t ms) {
  // Trimmed only at twice the bound, so that dropping stays cheap per sleep.
  if (sleeps_.size() >= 2 * kKeptSleeps) sleeps_.erase(sleeps_.begin(), sleeps_.end() - kKeptSleeps);
  sleeps_.push_back(ms);
  clock_ += ms;
}

bool HeadlessHost::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  return openUrlResult_;
}

}  // namespace host
