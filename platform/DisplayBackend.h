#pragma once
// Where the 800 x 480 RGB565 frame lives and how it reaches the screen.

#include <cstdint>

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual uint16_t* getFramebuffer() = 0;
  // Presents the whole frame.
  virtual void flush() = 0;
  virtual void close() = 0;
};

// A frame buffer presented straight through the host.
class HostDisplay : public DisplayBackend {
 public:
  uint16_t* getFramebuffer() override { return pixels_; }
  void flush() override;
  void close() override {}

 private:
  uint16_t pixels_[800 * 480] = {};
};
