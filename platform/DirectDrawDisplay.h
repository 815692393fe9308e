#pragma once
// The DirectDraw back-end: the frame is a back surface of the primary surface's format, blitted
// (stretched) onto the primary surface to present it.

#include "platform/DisplayBackend.h"
#include "platform/winapi/DirectDraw.h"
#include "platform/winapi/DynamicLibrary.h"

class DirectDrawDisplay : public DisplayBackend {
 public:
  DirectDrawDisplay(int screenWidth, int screenHeight, int frameWidth, int frameHeight);
  ~DirectDrawDisplay() override;

  bool create(winapi::WindowHandle window) override;
  void close() override;
  bool setNormalMode() override;
  bool setFullScreenMode() override;
  void setFastScaling() override { fx.rop = winapi::kRopSourceCopy; }
  void setSmoothScaling() override { fx.rop = winapi::kRopSourceCopy; }
  int getScreenWidth() override;
  int getScreenHeight() override;
  int getBitsPerPixel() override;
  int getBytesPerPixel() override;
  int getScreenPitch() override;
  int getFramePitch() override;
  bool lock() override;
  bool unlock() override;
  int getFrameWidth() override { return frameWidth; }
  int getFrameHeight() override { return frameHeight; }
  uint16_t* getFramebuffer() override;
  bool flush() override;

 private:
  bool createSurfaces();
  // Take the surfaces' sizes, pitches and pixel format from their descriptions.
  bool readPrimary();
  bool readBack();
  // A lost surface is restored and its description read again before any answer about it.
  void restorePrimary();
  void restoreBack();

  winapi::LibraryHandle library = nullptr;
  winapi::DirectDrawCreateProc directDrawCreate = nullptr;
  winapi::DirectDraw* directDraw = nullptr;
  winapi::SurfaceDesc primaryDesc;
  winapi::DirectDrawSurface* primary = nullptr;
  winapi::SurfaceDesc backDesc;
  winapi::DirectDrawSurface* back = nullptr;
  winapi::BltFx fx;
  uint32_t blitFlags = winapi::kDDBltRop;
};
