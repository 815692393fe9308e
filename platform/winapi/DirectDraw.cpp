/*
 * Implements DirectDraw surfaces as 16-bit pixel arrays in memory. A DirectDraw object creates the
 * surfaces, Lock exposes their pixels, and a blit to a primary surface also passes the frame to
 * the host. Surfaces enter themselves in a shared list so that a loss can mark them all at once;
 * after that Lock, Unlock and Blt fail until Restore is called. There is no reference count: the
 * first Release deletes the object.
 */
#include "platform/winapi/DirectDraw.h"

#include <algorithm>

#include "host/Host.h"

namespace winapi {

namespace {
int liveObjects = 0;
std::vector<DirectDrawSurface*> surfaces;
}  // namespace

DirectDrawSurface::DirectDrawSurface(int width, int height, bool primary)
    : width_(width), height_(height), primary_(primary), pixels_(static_cast<size_t>(width) * height) {
  ++liveObjects;
  surfaces.push_back(this);
}

void DirectDrawSurface::describe(SurfaceDesc& desc) const {
  desc.flags = kDDSDHeight | kDDSDWidth | kDDSDPixelFormat | kDDSDCaps;
  desc.height = static_cast<uint32_t>(height_);
  desc.width = static_cast<uint32_t>(width_);
  // The pitch is in bytes, two for each pixel: a width of 240 gives 480.
  desc.pitch = width_ * 2;
  desc.xPitch = 2;
  desc.pixelFormat = PixelFormat{32, 0x40, 16, 0xF800, 0x07E0, 0x001F, 0};
  desc.caps = primary_ ? kDDSCapsPrimarySurface : 0;
}

HResult DirectDrawSurface::Lock(Rect*, SurfaceDesc* desc, uint32_t, void*) {
  // The caller must fill in the size beforehand; a description of another size is refused before
  // anything is written to it.
  if (!desc || desc->size != kSurfaceDescSize) return kDDErrInvalidParams;
  if (lost_) return kDDErrSurfaceLost;
  describe(*desc);
  desc->surface = pixels_.data();
  return kDDOk;
}

HResult DirectDrawSurface::Unlock(Rect*) { return lost_ ? kDDErrSurfaceLost : kDDOk; }

// Only the mark is cleared; the pixels are still those from before the loss.
HResult DirectDrawSurface::Restore() {
  lost_ = false;
  return kDDOk;
}

// The rectangles, flags and effects are ignored: the whole source is always scaled to the whole
// target.
HResult DirectDrawSurface::Blt(Rect*, DirectDrawSurface* source, Rect*, uint32_t, BltFx*) {
  if (!source) return kDDErrInvalidParams;
  if (lost_ || source->lost_) return kDDErrSurfaceLost;
  if (primary_ && source->width_ == width_ && source->height_ == height_) {
    // The host stretches to its window itself: hand it the frame as it is.
    pixels_ = source->pixels_;
  } else {
    for (int y = 0; y < height_; ++y) {
      // Takes the nearest source row, rounding down: with 160 source rows and 320 target rows, row
      // 5 reads 5 * 160 / 320 = 2. Columns work the same way.
      const uint16_t* row = source->pixels_.data() + static_cast<size_t>(y * source->height_ / height_) * source->width_;
      for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = row[x * source->width_ / width_];
    }
  }
  if (primary_) host::current().present(pixels_.data(), width_, height_, width_);
  return kDDOk;
}

uint32_t DirectDrawSurface::Release() {
  --liveObjects;
  // Taken off the list before the delete, so loseSurfaces never reaches a freed surface.
  surfaces.erase(std::find(surfaces.begin(), surfaces.end(), this));
  delete this;
  return 0;
}

HResult DirectDraw::SetCooperativeLevel(WindowHandle, uint32_t level) {
  return level == kDDSclNormal || level == kDDSclFullScreen ? kDDOk : kDDErrInvalidParams;
}

// The screen is the stand-in's one display mode: the logical frame in RGB565.
HResult DirectDraw::CreateSurface(SurfaceDesc* desc, DirectDrawSurface** surface, void*) {
  if (!desc || !surface || desc->size != kSurfaceDescSize) return kDDErrInvalidParams;
  bool primary = (desc->flags & kDDSDCaps) && (desc->caps & kDDSCapsPrimarySurface);
  // A primary surface takes the host's frame size, whatever width and height were passed.
  if (primary) {
    *surface = new DirectDrawSurface(host::kFrameWidth, host::kFrameHeight, true);
    return kDDOk;
  }
  bool sized = (desc->flags & (kDDSDWidth | kDDSDHeight)) == (kDDSDWidth | kDDSDHeight);
  if (!sized || desc->width < 1 || desc->height < 1 || desc->width > 4096 || desc->height > 4096) return kDDErrInvalidParams;
  // The pixel format is optional, but one that is given must have 16 bits.
  if ((desc->flags & kDDSDPixelFormat) && desc->pixelFormat.rgbBitCount != 16) return kDDErrGeneric;
  *surface = new DirectDrawSurface(static_cast<int>(desc->width), static_cast<int>(desc->height), false);
  return kDDOk;
}

uint32_t DirectDraw::Release() {
  --liveObjects;
  delete this;
  return 0;
}

HResult DirectDrawCreate(void*, DirectDraw** object, void*) {
  if (!object) return kDDErrInvalidParams;
  *object = new DirectDraw;
  ++liveObjects;
  return kDDOk;
}

int liveDirectDrawObjects() { return liveObjects; }

void loseSurfaces() {
  for (DirectDrawSurface* surface : surfaces) surface->lost_ = true;
}

}  // namespace winapi
