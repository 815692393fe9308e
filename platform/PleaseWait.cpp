// The full-screen notice shown while the display is in the wrong orientation.

#include "platform/LauncherMessages.h"
#include "platform/MainWindow.h"
#include "platform/Orientation.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/Window.h"

using namespace winapi;

namespace {
constexpr uint32_t kRed = 0x0000FF;  // colour reference: red is the low byte
}

void showPleaseWait() {
  WindowHandle window = mainWindow().mainWindow;
  int width = GetSystemMetrics(kMetricScreenWidth);
  int height = GetSystemMetrics(kMetricScreenHeight);
  MoveWindow(window, 0, 0, width, height, false);

  DCHandle dc = GetDC(window);
  Rect whole{0, 0, width, height};
  FillRect(dc, &whole, GetStockObject(kStockBlackBrush));
  GdiObject previousFont = SelectObject(dc, GetStockObject(kStockSystemFont));
  SetTextColor(dc, kRed);
  SetBkMode(dc, kBackgroundTransparent);
  Rect lowerHalf{0, height / 2, width, height};
  DrawTextW(dc, getLauncherMessage(launcher::kPleaseWait), -1, &lowerHalf, kDrawTextCenter);
  SelectObject(dc, previousFont);
  ReleaseDC(window, dc);
}
