/*
 * Builds the runtime up and takes it down again, and keeps the method names that stack traces are
 * made from. Start-up runs from the heaps to the object manager, which both heaps get as their
 * collector, and then to the static class, whose initialisation decides the result. Shutdown goes
 * the other way, so objects are freed while their heaps still exist.
 */
#include "runtime/Application.h"

#include <cstdio>
#include <cstring>

#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"
#include "runtime/VirtualMemoryManager.h"

Application* detail::currentApplication = nullptr;

void setApplication(Application* application) { detail::currentApplication = application; }

// A heap failure returns before objectManager and staticClass are assigned, so releaseRuntime's
// null tests rely on the fields being null beforehand.
bool Application::init() {
  logLine("new MemoryManagers");
  objectHeap = new VirtualMemoryManager();
  libraryHeap = new VirtualMemoryManager();
  // Without its heaps the program cannot start; the heap has logged why.
  if (!objectHeap->init(kObjectHeapSize, false) || !libraryHeap->init(kLibraryHeapSize, true)) return false;

  logLine("new ObjectManager");
  objectManager = new ObjectManager(this);
  objectHeap->setCollector(objectManager);
  libraryHeap->setCollector(objectManager);

  logLine("new StaticClass");
  staticClass = StaticClass::create();

  std::memset(methodNames, 0, sizeof methodNames);
  methodDepth = 0;
  paused = false;
  pendingException = nullptr;
  scratchBuffer = nullptr;

  logLine("Application::init");
  paintCounter = 0;
  return staticClass->initialize();
}

void Application::pushMethodName(const char* name) {
  // Only the pointer is kept, so the name must stay valid until it is popped.
  if (methodDepth < kMethodStackSize) methodNames[methodDepth++] = name;
}

void Application::popMethodName() {
  if (methodDepth > 0) --methodDepth;
}

void Application::formatStackTrace(char* text, int size) const {
  int used = std::snprintf(text, static_cast<size_t>(size), "stacktrace:\n");
  // Names that do not fit are dropped; the text stays whole lines.
  for (int i = methodDepth - 1; i >= 0 && used < size; --i) {
    int n = std::snprintf(text + used, static_cast<size_t>(size - used), "%s\n", methodNames[i]);
    // snprintf returns the length it needed without the terminator. With 10 bytes left, a 9-letter
    // name and its newline need 10, so the partial line is cut off.
    if (n >= size - used) {
      text[used] = '\0';
      break;
    }
    used += n;
  }
}

String* Application::buildStackTrace() const {
  char text[kStackTraceBytes];
  formatStackTrace(text, sizeof text);
  return String::create(text);
}

void Application::printStackTrace() const {
  char text[kStackTraceBytes];
  formatStackTrace(text, sizeof text);
  logLine("%s", text);
}

void printCurrentStackTrace() {
  if (Application* app = getApplication()) app->printStackTrace();
}

void logWithStackTrace(const char* message) {
  logLine("%s", message);
  printCurrentStackTrace();
}

void Application::releaseRuntime() {
  if (staticClass) {
    staticClass->stringPool() = nullptr;
    Class::freeRefFieldTables(*staticClass);
    StaticClass::destroy(staticClass);
    staticClass = nullptr;
  }
  if (objectManager) {
    objectManager->gc(ObjectManager::kFreeAll);
    objectManager->freeObjectList();
    delete objectManager;
    objectManager = nullptr;
  }
  // Goes through the members' addresses so that each is set to null, which makes a second call
  // harmless.
  for (VirtualMemoryManager** heap : {&objectHeap, &libraryHeap}) {
    if (!*heap) continue;
    (*heap)->destroy();
    delete *heap;
    *heap = nullptr;
  }
}
