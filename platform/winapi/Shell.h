#pragma once
// The shell's full-screen control: what of the task bar, the input-panel button and the start icon
// is hidden for a full-screen window.

#include "platform/winapi/WinTypes.h"

namespace winapi {

namespace fullscreen {
inline constexpr uint32_t kShowTaskBar = 0x01;
inline constexpr uint32_t kHideTaskBar = 0x02;
inline constexpr uint32_t kShowInputPanel = 0x04;
inline constexpr uint32_t kHideInputPanel = 0x08;
inline constexpr uint32_t kShowStartIcon = 0x10;
inline constexpr uint32_t kHideStartIcon = 0x20;
}  // namespace fullscreen

struct ShellState {
  bool taskBarHidden = false;  // the task bar window "HHTaskBar" is hidden
  bool inputPanelHidden = false;
  bool startIconHidden = false;
};

bool SHFullScreen(WindowHandle window, uint32_t flags);

ShellState shellState();
void resetShell();

}  // namespace winapi
