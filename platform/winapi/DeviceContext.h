#pragma once
// Device contexts of windows and of memory: drawing on a window lands on the screen, which the
// host shows when the context is released; drawing on a memory context lands in the bitmap
// selected into it.

#include "platform/winapi/WinTypes.h"

namespace winapi {

using GdiObject = const void*;

struct Bitmap;

struct DeviceContext {
  bool memory = false;
  Bitmap* bitmap = nullptr;  // memory contexts: what drawing lands in
  WindowHandle window = nullptr;
  GdiObject font = nullptr;
  uint32_t textColor = 0;  // colour reference: red in the low byte, then green, then blue
  int backgroundMode = 2;  // opaque
  uint32_t backgroundColor = 0xFFFFFF;
  int stretchMode = 1;
  bool drew = false;
};
using DCHandle = DeviceContext*;

DCHandle GetDC(WindowHandle window);
int ReleaseDC(WindowHandle window, DCHandle dc);
// A memory context, with no bitmap until one is selected.
DCHandle CreateCompatibleDC(DCHandle dc);
bool DeleteDC(DCHandle dc);

// Device contexts taken and not yet released.
int openDeviceContexts();
void resetDeviceContexts();

}  // namespace winapi
