/*
 * Answers memory queries from the object and library heaps together: the total is the sum of their
 * sizes, and free memory is that less what each uses.
 */
#include "runtime/classlib/Runtime.h"

#include "runtime/Application.h"
#include "runtime/VirtualMemoryManager.h"

java_lang_Runtime* java_lang_Runtime::getRuntime() { return statics<java_lang_RuntimeStatics>().instance; }

int64_t java_lang_Runtime::freeMemory() {
  Application* app = getApplication();
  return totalMemory() - app->objectHeap->heapUsed() - app->libraryHeap->heapUsed();
}

int64_t java_lang_Runtime::totalMemory() {
  Application* app = getApplication();
  return int64_t{app->objectHeap->heapSize()} + app->libraryHeap->heapSize();
}
