/*
 * Presents the frame through DirectDraw, loaded at run time. `create` builds a chain in which each
 * link needs the one before: library, entry point, DirectDraw object, cooperative level, primary
 * surface, back surface. The surface descriptions filled in by `Lock` are the source of the sizes,
 * pitches and frame address that the getters return. Surfaces can be lost at any time, so the
 * getters and `flush` check for that first, and `close` takes the chain down in reverse.
 */
#include "platform/DirectDrawDisplay.h"

using namespace winapi;

DirectDrawDisplay::DirectDrawDisplay(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
    : DisplayBackend(screenWidth, screenHeight, frameWidth, frameHeight) {}

DirectDrawDisplay::~DirectDrawDisplay() { close(); }

bool DirectDrawDisplay::create(WindowHandle w) {
  window = w;
  library = LoadLibraryW(L"ddraw.dll");
  // Looking the entry point up by name lets the program start on a device without the library;
  // `create` then just returns false and AUTO can go on to GDI.
  if (library) directDrawCreate = reinterpret_cast<DirectDrawCreateProc>(GetProcAddressW(library, L"DirectDrawCreate"));
  // The tests stop at the first failure, so no step runs on a missing object. `close` then frees
  // whatever part had been made.
  if (!directDrawCreate || directDrawCreate(nullptr, &directDraw, nullptr) != kDDOk || !setNormalMode() ||
      !createSurfaces()) {
    close();
    return false;
  }
  fx.size = kBltFxSize;
  fx.rop = kRopSourceCopy;
  return true;
}

bool DirectDrawDisplay::createSurfaces() {
  primaryDesc = SurfaceDesc{};
  primaryDesc.size = kSurfaceDescSize;
  primaryDesc.flags = kDDSDCaps;
  primaryDesc.caps = kDDSCapsPrimarySurface;
  if (directDraw->CreateSurface(&primaryDesc, &primary, nullptr) != kDDOk) return false;
  // The primary surface must be read before the back surface is described, because its pixel
  // format is copied there. With equal formats the blit needs no colour conversion.
  if (!readPrimary()) return false;

  backDesc = SurfaceDesc{};
  backDesc.size = kSurfaceDescSize;
  backDesc.flags = kDDSDHeight | kDDSDWidth | kDDSDPixelFormat;
  backDesc.height = static_cast<uint32_t>(frameHeight);
  backDesc.width = static_cast<uint32_t>(frameWidth);
  backDesc.pixelFormat = primaryDesc.pixelFormat;
  if (directDraw->CreateSurface(&backDesc, &back, nullptr) != kDDOk) return false;
  return readBack();
}

// Locks the surface only to have its description filled in, then unlocks it. The measured width
// and height replace those given to the constructor.
bool DirectDrawDisplay::readPrimary() {
  if (primary->Lock(nullptr, &primaryDesc, kDDLockWait, nullptr) != kDDOk) return false;
  screenHeight = static_cast<int32_t>(primaryDesc.height);
  screenWidth = static_cast<int32_t>(primaryDesc.width);
  screenPitch = primaryDesc.pitch;
  // The distance in bytes from one pixel to the next in a row.
  bytesPerPixel = primaryDesc.xPitch;
  bitsPerPixel = static_cast<int32_t>(primaryDesc.pixelFormat.rgbBitCount);
  primary->Unlock(nullptr);
  return true;
}

bool DirectDrawDisplay::readBack() {
  if (back->Lock(nullptr, &backDesc, kDDLockWait, nullptr) != kDDOk) return false;
  framePitch = backDesc.pitch;
  back->Unlock(nullptr);
  return true;
}

// Surfaces go before the DirectDraw object, and the library last, since its code carries out the
// releases. Each pointer is nulled, so the destructor may call this again after an explicit close
// or a failed `create`.
void DirectDrawDisplay::close() {
  if (back) back->Release();
  back = nullptr;
  if (primary) primary->Release();
  primary = nullptr;
  if (directDraw) directDraw->Release();
  directDraw = nullptr;
  if (library) FreeLibrary(library);
  library = nullptr;
  directDrawCreate = nullptr;
}

bool DirectDrawDisplay::setNormalMode() {
  return directDraw && directDraw->SetCooperativeLevel(window, kDDSclNormal) == kDDOk;
}

bool DirectDrawDisplay::setFullScreenMode() {
  return directDraw && directDraw->SetCooperativeLevel(window, kDDSclFullScreen) == kDDOk;
}

// A surface that is still present costs only the `IsLost` call. After a restore the description is
// read again, so the stored size and pitch match the new memory.
void DirectDrawDisplay::restorePrimary() {
  if (!primary || primary->IsLost() == kDDOk) return;
  primary->Restore();
  readPrimary();
}

void DirectDrawDisplay::restoreBack() {
  if (!back || back->IsLost() == kDDOk) return;
  back->Restore();
  readBack();
}

int DirectDrawDisplay::getScreenWidth() {
  restorePrimary();
  return screenWidth;
}

int DirectDrawDisplay::getScreenHeight() {
  restorePrimary();
  return screenHeight;
}

int DirectDrawDisplay::getBitsPerPixel() {
  restorePrimary();
  return bitsPerPixel;
}

int DirectDrawDisplay::getBytesPerPixel() {
  restorePrimary();
  return bytesPerPixel;
}

int DirectDrawDisplay::getScreenPitch() {
  restorePrimary();
  return screenPitch;
}

int DirectDrawDisplay::getFramePitch() {
  restoreBack();
  return framePitch;
}

uint16_t* DirectDrawDisplay::getFramebuffer() {
  restoreBack();
  // The address is the one the latest `Lock` wrote into the description.
  return static_cast<uint16_t*>(backDesc.surface);
}

bool DirectDrawDisplay::lock() {
  if (back) back->Lock(nullptr, &backDesc, kDDLockWait, nullptr);
  return true;
}

bool DirectDrawDisplay::unlock() {
  if (back) back->Unlock(nullptr);
  return true;
}

bool DirectDrawDisplay::flush() {
  if (!primary || !back) return false;
  if (primary->IsLost() != kDDOk) primary->Restore();
  if (back->IsLost() != kDDOk) back->Restore();
  // Null rectangles mean the whole of both surfaces, so the frame is stretched to the primary
  // surface's size.
  return primary->Blt(nullptr, back, nullptr, blitFlags, &fx) == kDDOk;
}
