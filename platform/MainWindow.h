#pragma once
// The program's entry, its one full-screen window, the window procedure and the message pump.

#include <cstdint>

#include "platform/winapi/DeviceContext.h"
#include "platform/winapi/Power.h"
#include "platform/winapi/WinTypes.h"

class Application;

inline constexpr wchar_t kWindowClassName[] = L"KastreloClass";
inline constexpr wchar_t kWindowTitle[] = L"Kastrelo - Ombrevant 2";
inline constexpr wchar_t kTaskBarClassName[] = L"HHTaskBar";

// Process-wide window state: one of each.
struct MainWindow {
  winapi::InstanceHandle instanceHandle = nullptr;
  winapi::WindowHandle mainWindow = nullptr;
  winapi::DCHandle windowDC = nullptr;
  Application* windowApplication = nullptr;
  bool windowActive = false;
  uint32_t savedOrientation = 0;  // found at window creation, restored on focus loss and at exit
  bool orientationJustForced = false;
  uint32_t lastImeKey = 0;
  winapi::QueueHandle powerQueue = nullptr;
  winapi::NotificationHandle powerNotifications = nullptr;
  bool cleanedUp = false;
};

MainWindow& mainWindow();

int WinMain(winapi::InstanceHandle instance, winapi::InstanceHandle previousInstance, const wchar_t* commandLine,
            int showCommand);
bool InitInstance(winapi::InstanceHandle instance, int showCommand);
winapi::Result WndProc(winapi::WindowHandle window, uint32_t message, winapi::WParam wParam, winapi::LParam lParam);

// Dispatches every pending message of the main window; ends the process on the quit message.
void pumpMessages();
// Gives the device back (power notifications, orientation, task bar); runs once.
void cleanupPlatform();
void requestPowerNotifications();
void outOfStoreHandler();

// The window handle with its low bit set, as the device's code passes it to bring a window forward.
winapi::WindowHandle foregroundHandle(winapi::WindowHandle window);
