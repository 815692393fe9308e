// Choosing and creating the display back-end.

#include <cstring>

#include "host/FrameSize.h"
#include "platform/ApplicationImpl.h"
#include "platform/DirectDrawDisplay.h"
#include "platform/GDIDisplay.h"
#include "platform/winapi/Window.h"
#include "runtime/Log.h"

namespace {

// The frame is always the logical 800 x 480; the screen is whatever the device has.
template <class Backend>
bool openBackend(DisplayBackend*& display, winapi::WindowHandle window) {
  // The pointer is stored before `create` runs, so a failed back-end can still be reached and
  // deleted. Whatever `display` held before is overwritten without being freed, so no back-end may
  // be open at this point.
  display = new Backend(winapi::GetSystemMetrics(winapi::kMetricScreenWidth),
                        winapi::GetSystemMetrics(winapi::kMetricScreenHeight), host::kFrameWidth, host::kFrameHeight);
  return display->create(window);
}

}  // namespace

// A back-end whose creation failed stays in `display`: the caller cleans up.
bool ApplicationImpl::openDisplay(const char* typeName, winapi::WindowHandle window) {
  // Names are compared exactly, including case: "gdi" falls through to the invalid-type message.
  if (std::strcmp(typeName, "GDI") == 0) {
    bool ok = openBackend<GDIDisplay>(display, window);
    logLine("%s", ok ? "\nApplicationImpl::openDisplay(GDI): Using GDI display type.\n"
                     : "\nApplicationImpl::openDisplay(GDI): Could not create a GDI display type.\n");
    return ok;
  }
  if (std::strcmp(typeName, "DDRAW") == 0) {
    bool ok = openBackend<DirectDrawDisplay>(display, window);
    logLine("%s", ok ? "openDisplay(DDRAW): Using DDRAW display type."
                     : "openDisplay(DDRAW): Could not create a DDRAW display type.");
    return ok;
  }
  if (std::strcmp(typeName, "AUTO") == 0) {
    // DirectDraw is tried first, and GDI is created only after it fails.
    if (openBackend<DirectDrawDisplay>(display, window)) {
      logLine("%s", "\nApplicationImpl::openDisplay(AUTO): Using DDRAW display type.\n");
      return true;
    }
    logLine("%s", "\nApplicationImpl::openDisplay(AUTO): Could not create a DDRAW display type.\n");
    // The failed DirectDraw object has to go here, because the next `openBackend` overwrites the
    // only pointer to it.
    delete display;
    bool ok = openBackend<GDIDisplay>(display, window);
    logLine("%s", ok ? "\nApplicationImpl::openDisplay(AUTO): Using GDI display type.\n"
                     : "\nApplicationImpl::openDisplay(AUTO): Could not create a GDI display type.\n");
    return ok;
  }
  logLine("%s", "\nApplicationImpl::openDisplay(): Display type invalid.\n");
  // An unknown name creates nothing and leaves `display` as it was, unlike a failed creation.
  return false;
}
