#pragma once
// The host of tests and CI: a virtual clock that advances only when the program sleeps, input as
// a script of timed events, and the presented frames a test asks for kept for inspection.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

struct Frame {
  uint32_t tick = 0;  // clock when presented
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;  // RGB565, tightly packed

  uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::filesystem::path deviceRoot);

  uint32_t tickCount() override { return clock_; }
  void sleep(uint32_t ms) override;
  bool pollEvent(Event& event) override;
  void present(const uint16_t* pixels, int width, int height, int pitch) override;
  int orientation() override { return orientation_; }
  void setOrientation(int degrees) override { orientation_ = degrees; }
  std::string language() override { return language_; }
  std::filesystem::path deviceRoot() override { return deviceRoot_; }
  std::filesystem::path runtimeDir() override { return deviceRoot_; }
  bool openUrl(const std::string& url) override;
  void setMinimised(bool minimised) override { minimised_ = minimised; }

  // Script: the event becomes visible once the clock reaches `tick`.
  void schedule(uint32_t tick, const Event& event);
  // Time spent by the program's own work; `setClock` can also turn the clock back.
  void advance(uint32_t ms) { clock_ += ms; }
  void setClock(uint32_t tick) { clock_ = tick; }
  // The newest sleeps, oldest first: at least the last kKeptSleeps, so a long run stays small.
  static constexpr size_t kKeptSleeps = 4096;
  const std::vector<uint32_t>& sleeps() const { return sleeps_; }
  void setLanguage(std::string code) { language_ = std::move(code); }

  // Frames presented so far, and the newest of them (0 x 0 before the first).
  size_t presentedCount() const { return presented_; }
  const Frame& lastFrame() const;
  // The frames kept, oldest first: the newest `n` (one unless keepFrames says more) and every
  // older one `wanted` accepted when it was presented. A frame is 768 KB, so a long run keeps
  // only what its test reads.
  const std::deque<Frame>& frames() const { return frames_; }
  void keepFrames(size_t n);
  void keepFramesWhere(std::function<bool(const Frame&)> wanted) { wanted_ = std::move(wanted); }
  // For a run nobody looks at: frames are still counted, but none is copied or kept (copying
  // 768 KB a frame would be a third of a frame's cost).
  void countFramesOnly() { countOnly_ = true; }
  // Every address handed to the browser; `openUrl` answers `result` (the browser started or not).
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void setOpenUrlResult(bool result) { openUrlResult_ = result; }
  // Whether the program's window is minimised now.
  bool minimised() const { return minimised_; }

 private:
  struct Timed {
    uint32_t tick;
    Event event;
  };

  uint32_t clock_ = 0;
  int orientation_ = 270;
  std::string language_ = "en";
  std::filesystem::path deviceRoot_;
  std::deque<Timed> script_;  // ordered by tick
  void dropFrameAt(size_t index);

  std::deque<Frame> frames_;
  std::vector<uint16_t> spare_;  // pixels of the last dropped frame, for the next one
  std::deque<bool> frameWanted_;  // per kept frame: `wanted_` accepted it
  size_t presented_ = 0;
  size_t keep_ = 1;
  bool countOnly_ = false;
  std::function<bool(const Frame&)> wanted_;
  std::vector<std::string> openedUrls_;
  std::vector<uint32_t> sleeps_;
  bool openUrlResult_ = true;
  bool minimised_ = false;
};

// Writes an RGB565 frame as an 8-bit RGB PNG; false (with nothing written) on failure.
bool writeFramePng(const Frame& frame, const std::filesystem::path& file);

}  // namespace host
