#pragma once
// The platform half of the program: one global object that owns the runtime context and the
// display back-end.

#include <cstdint>

#include "platform/winapi/WinTypes.h"

class Application;
class DisplayBackend;
class javax_microedition_midlet_MIDlet;

class ApplicationImpl {
 public:
  using MidletFactory = javax_microedition_midlet_MIDlet* (*)();

  ApplicationImpl();
  static ApplicationImpl& instance();

  // "GDI", "DDRAW" or "AUTO" (DirectDraw, else GDI), presented on `window` (null: the whole screen).
  bool openDisplay(const char* typeName, winapi::WindowHandle window = nullptr);
  bool init();
  void run();
  void shutdown();
  // Pumps the window's messages, watches the display orientation while active, then sleeps.
  void yield(int ms);
  // The volume keys: one step of the master wave-out volume, each channel on its own.
  void volumeUp();
  void volumeDown();

  // What `Application::startApp` creates: the game's MIDlet.
  MidletFactory midletFactory = nullptr;

  Application* application;
  DisplayBackend* display;
  bool active;
  uint16_t* framebuffer;
  const void* stackBase;
  uint32_t volume;
};
