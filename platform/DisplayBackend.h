#pragma once
// Where the 800 x 480 RGB565 frame lives and how it reaches the screen. The game paints straight
// into the back-end's buffer; presenting is one stretch of the whole frame over the whole screen.

#include <cstdint>

#include "platform/winapi/WinTypes.h"

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual bool create(winapi::WindowHandle window) = 0;
  virtual void close() = 0;
  virtual bool setNormalMode() = 0;
  virtual bool setFullScreenMode() = 0;
  virtual void setFastScaling() = 0;
  virtual void setSmoothScaling() = 0;
  virtual int getScreenWidth() = 0;
  virtual int getScreenHeight() = 0;
  virtual int getBitsPerPixel() = 0;
  virtual int getBytesPerPixel() = 0;
  virtual int getScreenPitch() = 0;
  virtual int getFramePitch() = 0;
  virtual bool lock() = 0;
  virtual bool unlock() = 0;
  virtual int getFrameWidth() = 0;
  virtual int getFrameHeight() = 0;
  virtual uint16_t* getFramebuffer() = 0;
  // Presents the whole frame; false when it could not.
  virtual bool flush() = 0;

 protected:
  DisplayBackend(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
      : screenWidth(screenWidth), screenHeight(screenHeight), frameWidth(frameWidth), frameHeight(frameHeight) {}

  winapi::WindowHandle window = nullptr;
  int32_t bitsPerPixel = 0;
  int32_t screenWidth, screenHeight;
  int32_t bytesPerPixel = 0;
  int32_t screenPitch = 0, framePitch = 0;
  int32_t frameWidth, frameHeight;
};
