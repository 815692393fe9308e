// Starts the program on the host that fits: a window when a display is there, else headless.
#include "app/ProgramHost.h"
#include "game/KastrOMV2.h"
#include "platform/ApplicationImpl.h"
#include "platform/MainWindow.h"
#include "platform/winapi/Window.h"

int main() {
  installProgramHost();
  // The collector's scan of the native stack ends here.
  int stackBase = 0;
  ApplicationImpl::instance().stackBase = &stackBase;
  ApplicationImpl::instance().midletFactory = newKastrOMV2;
  return WinMain(nullptr, nullptr, L"", winapi::kShow);
}
