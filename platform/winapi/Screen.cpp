/*
 * Holds the single frame that window contexts draw on; presentScreen hands it to the host.
 */
#include "platform/winapi/Screen.h"

#include <vector>

#include "host/Host.h"

namespace winapi {

namespace {
std::vector<uint16_t>& screenPixels() {
  // Created zeroed on first use and never resized, so pointers from screen() stay valid.
  static std::vector<uint16_t> pixels(static_cast<size_t>(host::kFrameWidth) * host::kFrameHeight);
  return pixels;
}
}  // namespace

Screen screen() { return Screen{host::kFrameWidth, host::kFrameHeight, screenPixels().data()}; }

void presentScreen() { host::current().present(screenPixels().data(), host::kFrameWidth, host::kFrameHeight, host::kFrameWidth); }

}  // namespace winapi
