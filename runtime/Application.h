#pragma once
// The runtime context, one per run: the heaps, the collector, the class-wide field block, the
// MIDlet and the screen, the method-name stack of stack traces and the pending exception.
// The runtime half of its operations is in runtime/Application.cpp, the platform half (start,
// paint, pause, keys) in platform/ApplicationPlatform.cpp.

#include <cstdint>

class Object;
class ObjectManager;
class StaticClass;
class String;
class StringBuffer;
class VirtualMemoryManager;
class javax_microedition_lcdui_Displayable;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;
class javax_microedition_midlet_MIDlet;
class java_lang_Throwable;

class Application {
 public:
  static constexpr uint32_t kObjectHeapSize = 0x300000;   // 3 MB, objects never move
  static constexpr uint32_t kLibraryHeapSize = 0x500000;  // 5 MB, buffers may move
  static constexpr int kMethodStackSize = 256;
  static constexpr int kStackTraceBytes = 512;

  // Runtime half.
  // False when the static initialisation failed: the program must not run.
  bool init();
  void pushMethodName(const char* name);
  void popMethodName();
  // "stacktrace:\n" and one "%s\n" per method name, newest first.
  void formatStackTrace(char* text, int size) const;
  String* buildStackTrace() const;
  void printStackTrace() const;
  // Frees the class tables, every object and both heaps; close() ends with it.
  void releaseRuntime();

  // Platform half.
  void close();
  void startApp();
  // The MIDlet's destroyApp(true), or the log line saying there is none.
  void destroyMidlet();
  void setScreen(javax_microedition_lcdui_Image* screen);
  void paint();
  void pause();
  void resume();
  void keyPressed(int keyCode);
  void keyReleased(int keyCode);

  // The collector's roots: the first five references.
  javax_microedition_midlet_MIDlet* midlet;
  javax_microedition_lcdui_Displayable* currentDisplayable;
  javax_microedition_lcdui_Image* screenImage;
  javax_microedition_lcdui_Graphics* screenGraphics;
  StringBuffer* scratchBuffer;

  StaticClass* staticClass;
  ObjectManager* objectManager;
  int32_t paintCounter;
  VirtualMemoryManager* objectHeap;
  VirtualMemoryManager* libraryHeap;
  const char* methodNames[kMethodStackSize];
  int32_t methodDepth;
  bool paused;
  java_lang_Throwable* pendingException;
  int32_t lastCheckLabel;
};

namespace detail {
extern Application* currentApplication;  // set only through setApplication
}

// The context of the running program (null before start-up and after shutdown). Inline: the
// class-wide fields are reached through it many thousand times a frame.
inline Application* getApplication() { return detail::currentApplication; }
// Which context `getApplication` answers; the platform sets it, tests set their own.
void setApplication(Application* application);
