#pragma once
// DirectDraw of the stand-in: an object that makes surfaces, the primary surface being the
// screen (shown through the host whenever something is blitted onto it) and any other surface
// plain memory. Lock hands out the pixels; Blt stretches one surface onto another.

#include <cstdint>
#include <vector>

#include "platform/winapi/WinTypes.h"

namespace winapi {

using HResult = int32_t;
inline constexpr HResult kDDOk = 0;
inline constexpr HResult kDDErrGeneric = -2147467259;
inline constexpr HResult kDDErrInvalidParams = -2147024809;
inline constexpr HResult kDDErrSurfaceLost = -2005532222;

// Cooperative levels.
inline constexpr uint32_t kDDSclNormal = 0;
inline constexpr uint32_t kDDSclFullScreen = 1;

// Which fields of a surface description are given.
inline constexpr uint32_t kDDSDCaps = 0x1;
inline constexpr uint32_t kDDSDHeight = 0x2;
inline constexpr uint32_t kDDSDWidth = 0x4;
inline constexpr uint32_t kDDSDPixelFormat = 0x1000;
inline constexpr uint32_t kDDSCapsPrimarySurface = 0x40;
inline constexpr uint32_t kDDLockWait = 0x8;
inline constexpr uint32_t kDDBltRop = 0x20000;
inline constexpr uint32_t kRopSourceCopy = 0xCC0020;
inline constexpr uint32_t kSurfaceDescSize = 108;
inline constexpr uint32_t kBltFxSize = 28;

struct PixelFormat {
  uint32_t size = 32;
  uint32_t flags = 0;
  uint32_t rgbBitCount = 0;
  uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
};

struct SurfaceDesc {
  uint32_t size = 0;
  uint32_t flags = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  int32_t pitch = 0;   // bytes per row
  int32_t xPitch = 0;  // bytes per pixel
  void* surface = nullptr;
  PixelFormat pixelFormat;
  uint32_t caps = 0;
};

struct Rect;

struct BltFx {
  uint32_t size = 0;
  uint32_t rop = 0;
};

class DirectDrawSurface {
 public:
  DirectDrawSurface(int width, int height, bool primary);

  HResult Lock(Rect* rect, SurfaceDesc* desc, uint32_t flags, void* event);
  HResult Unlock(Rect* rect);
  HResult IsLost() const { return lost_ ? kDDErrSurfaceLost : kDDOk; }
  HResult Restore();
  // The whole of `source` stretched over the whole of this surface (the only form the program uses).
  HResult Blt(Rect* destRect, DirectDrawSurface* source, Rect* sourceRect, uint32_t flags, BltFx* fx);
  uint32_t Release();

 private:
  friend void loseSurfaces();
  void describe(SurfaceDesc& desc) const;

  int width_, height_;
  bool primary_;
  bool lost_ = false;
  std::vector<uint16_t> pixels_;  // RGB565
};

class DirectDraw {
 public:
  HResult SetCooperativeLevel(WindowHandle window, uint32_t level);
  HResult CreateSurface(SurfaceDesc* desc, DirectDrawSurface** surface, void* outer);
  uint32_t Release();
};

using DirectDrawCreateProc = HResult (*)(void* driver, DirectDraw** object, void* outer);
HResult DirectDrawCreate(void* driver, DirectDraw** object, void* outer);

// Surfaces and DirectDraw objects not yet released.
int liveDirectDrawObjects();
// Tests: what a display mode change does to every surface.
void loseSurfaces();

}  // namespace winapi
