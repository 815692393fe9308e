#pragma once
// The device's screen: what window device contexts draw on, shown through the host.

#include <cstdint>

namespace winapi {

struct Screen {
  int width;
  int height;
  uint16_t* pixels;  // RGB565, width x height
};

Screen screen();
void presentScreen();

}  // namespace winapi
