#include "platform/winapi/Shell.h"

#include <cstdio>

#include "platform/winapi/CallLog.h"
#include "platform/winapi/Window.h"

namespace winapi {

namespace {
// The task bar's state is its window's visibility; the other two items are the shell's own.
ShellState& state() {
  static ShellState shell;
  return shell;
}

WindowHandle taskBar() { return FindWindowW(L"HHTaskBar", nullptr); }

// A show flag wins over a hide flag given for the same item.
void apply(bool& hidden, uint32_t flags, uint32_t show, uint32_t hide) {
  if (flags & hide) hidden = true;
  if (flags & show) hidden = false;
}
}  // namespace

bool SHFullScreen(WindowHandle window, uint32_t flags) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "SHFullScreen 0x%X", flags);
  callLog().add(entry);
  if (!windowState(window)) return false;
  bool taskBarHidden = !windowState(taskBar())->visible;
  apply(taskBarHidden, flags, fullscreen::kShowTaskBar, fullscreen::kHideTaskBar);
  setWindowVisible(taskBar(), !taskBarHidden);
  apply(state().inputPanelHidden, flags, fullscreen::kShowInputPanel, fullscreen::kHideInputPanel);
  apply(state().startIconHidden, flags, fullscreen::kShowStartIcon, fullscreen::kHideStartIcon);
  return true;
}

ShellState shellState() {
  ShellState shell = state();
  shell.taskBarHidden = !windowState(taskBar())->visible;
  return shell;
}

void resetShell() { state() = ShellState{}; }

}  // namespace winapi
