#pragma once
// The stand-in's window manager: window classes, windows, focus, and the one message queue of the
// program's thread. Host events become window messages when the queue is read.

#include <string>

#include "platform/winapi/WinTypes.h"

namespace winapi {

struct WindowClass {
  uint32_t style = 0;
  WindowProc proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  InstanceHandle instance = nullptr;
  const wchar_t* className = nullptr;
};

// Show commands.
inline constexpr int kShowHide = 0;
inline constexpr int kShowMinimize = 6;
inline constexpr int kShow = 5;

// Window styles and system metrics the program uses.
inline constexpr uint32_t kStyleVisible = 0x10000000;
inline constexpr int kMetricScreenWidth = 0;
inline constexpr int kMetricScreenHeight = 1;

// PeekMessageW: take the message off the queue.
inline constexpr uint32_t kPeekRemove = 1;

// What the stand-in knows of a window; tests read it through `windowState`.
struct Window {
  std::wstring className;
  std::wstring title;
  WindowProc proc = nullptr;
  uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  bool visible = false;
  bool minimised = false;
  bool foreign = false;  // stands for the window of another running instance
  int foregroundRequests = 0;
};

uint16_t RegisterClassW(const WindowClass* windowClass);
WindowHandle CreateWindowExW(uint32_t exStyle, const wchar_t* className, const wchar_t* title, uint32_t style, int x,
                             int y, int width, int height, WindowHandle parent, void* menu, InstanceHandle instance,
                             void* param);
// By class or title (either may be null). Finds the program's own windows, the shell's task bar,
// and the window of another running instance through that instance's lock.
WindowHandle FindWindowW(const wchar_t* className, const wchar_t* title);
bool SetForegroundWindow(WindowHandle window);
bool ShowWindow(WindowHandle window, int command);
bool UpdateWindow(WindowHandle window);
bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool InvalidateRect(WindowHandle window, const void* rect, bool erase);
int GetSystemMetrics(int index);

bool PeekMessageW(Message* message, WindowHandle window, uint32_t filterMin, uint32_t filterMax, uint32_t remove);
bool TranslateMessage(const Message* message);
Result DispatchMessageW(const Message* message);
Result DefWindowProcW(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
bool PostMessageW(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
void PostQuitMessage(int exitCode);

// The stand-in's record of a window (handles may carry the low bit the device's code sets).
const Window* windowState(WindowHandle window);
// Shows or hides a window without any message: how the shell hides its task bar.
void setWindowVisible(WindowHandle window, bool visible);
// The program's own window, which host events and broadcasts reach.
WindowHandle programWindow();
// The window that has the focus (receives keys), if any.
WindowHandle focusWindow();
// The virtual key of the last key message taken from the queue (the input method's key).
uint32_t lastQueuedKey();

// Tests: make window creation fail, as when the system is out of resources.
void refuseWindowCreation(bool refuse);
void resetWindows();

}  // namespace winapi
