/*
 * Keeps the open device contexts in one owning list and hands out plain pointers to them. A handle
 * is valid until its release or delete erases it, and each of these two refuses the other's kind
 * of context.
 */
#include "platform/winapi/DeviceContext.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/winapi/Screen.h"

namespace winapi {

namespace {
// Held by pointer, so handles stay valid when the list grows.
std::vector<std::unique_ptr<DeviceContext>>& taken() {
  static std::vector<std::unique_ptr<DeviceContext>> contexts;
  return contexts;
}
}  // namespace

DCHandle GetDC(WindowHandle window) {
  auto dc = std::make_unique<DeviceContext>();
  dc->window = window;
  taken().push_back(std::move(dc));
  return taken().back().get();
}

int ReleaseDC(WindowHandle, DCHandle dc) {
  auto found = std::find_if(taken().begin(), taken().end(), [dc](const auto& c) { return c.get() == dc; });
  // The search comes first, so an unknown handle is never dereferenced.
  if (found == taken().end() || dc->memory) return 0;
  if (dc->drew) presentScreen();
  taken().erase(found);
  return 1;
}

DCHandle CreateCompatibleDC(DCHandle) {
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  taken().push_back(std::move(dc));
  return taken().back().get();
}

bool DeleteDC(DCHandle dc) {
  auto found = std::find_if(taken().begin(), taken().end(), [dc](const auto& c) { return c.get() == dc; });
  if (found == taken().end() || !dc->memory) return false;
  taken().erase(found);
  return true;
}

int openDeviceContexts() { return static_cast<int>(taken().size()); }

void resetDeviceContexts() { taken().clear(); }

}  // namespace winapi
