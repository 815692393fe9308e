/*
 * Declares a display back-end whose frame buffer is ordinary memory, so most of the interface
 * reduces to returning stored values. Only creation, closing and presenting call GDI.
 */
#pragma once
// The GDI back-end the program uses: the frame is a top-down RGB565 DIB section, stretched over
// the window with one blit per presented frame.

#include "platform/DisplayBackend.h"
#include "platform/winapi/Gdi.h"

// Owns the bitmap and both contexts between `create` and `close`. The frame buffer pointer is null
// outside that time, so callers must fetch it after `create` and drop it before `close`.
class GDIDisplay : public DisplayBackend {
 public:
  GDIDisplay(int screenWidth, int screenHeight, int frameWidth, int frameHeight);
  ~GDIDisplay() override;

  bool create(winapi::WindowHandle window) override;
  void close() override;
  // GDI has no cooperative level to switch, so both mode calls succeed without doing anything.
  bool setNormalMode() override { return true; }
  bool setFullScreenMode() override { return true; }
  // The scaling calls only store the mode; the next `flush` applies it.
  void setFastScaling() override { stretchMode = winapi::kStretchColorOnColor; }
  void setSmoothScaling() override { stretchMode = winapi::kStretchHalftone; }
  // The screen size stays as given to the constructor; nothing here measures it again.
  int getScreenWidth() override { return screenWidth; }
  int getScreenHeight() override { return screenHeight; }
  int getBitsPerPixel() override { return bitsPerPixel; }
  int getBytesPerPixel() override { return bytesPerPixel; }
  int getScreenPitch() override { return screenPitch; }
  int getFramePitch() override { return framePitch; }
  // The DIB's pixels stay mapped for as long as the bitmap exists, so there is nothing to lock.
  bool lock() override { return true; }
  bool unlock() override { return true; }
  int getFrameWidth() override { return frameWidth; }
  int getFrameHeight() override { return frameHeight; }
  uint16_t* getFramebuffer() override { return static_cast<uint16_t*>(bitmap.pixels); }
  bool flush() override;

 private:
  // A record of the frame's layout, filled once the bitmap exists and reset by `close`. It does
  // not own `pixels`; that memory belongs to `dib`.
  struct BitmapDescriptor {
    int32_t type = 0;
    int32_t width = 0, height = 0;
    int32_t rowBytes = 0;
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;
    void* pixels = nullptr;  // the frame buffer
  };

  int32_t stretchMode = winapi::kStretchColorOnColor;
  winapi::GdiObject dib = nullptr;
  BitmapDescriptor bitmap;
  winapi::DCHandle windowDC = nullptr;
  winapi::DCHandle memoryDC = nullptr;
};
