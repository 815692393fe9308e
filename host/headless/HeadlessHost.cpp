#include "host/headless/HeadlessHost.h"

#include <algorithm>

namespace host {

HeadlessHost::HeadlessHost(std::filesystem::path deviceRoot) : deviceRoot_(std::move(deviceRoot)) {}

void HeadlessHost::schedule(uint32_t tick, const Event& event) {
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
  Frame frame;
  frame.tick = clock_;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + static_cast<size_t>(y) * pitch, width, frame.pixels.begin() + static_cast<size_t>(y) * width);
  if (frameLimit_ != 0 && frames_.size() >= frameLimit_)
    frames_.erase(frames_.begin(), frames_.begin() + static_cast<long>(frames_.size() - frameLimit_ + 1));
  frames_.push_back(std::move(frame));
}

bool HeadlessHost::openUrl(const std::string& url) {
  openedUrls_.push_back(url);
  return openUrlResult_;
}

}  // namespace host
