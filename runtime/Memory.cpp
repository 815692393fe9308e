#include "runtime/Memory.h"

#include <cstdlib>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/StackTrace.h"
#include "runtime/VirtualMemoryManager.h"

namespace {
// A process of the device had 32 MB of address space, so the system allocator never gave a larger
// block; refusing one here keeps a size read from damaged data from taking the host's memory.
constexpr size_t kSystemBlockLimit = size_t{32} << 20;

VirtualMemoryManager* libraryHeap() {
  Application* app = getApplication();
  return app ? app->libraryHeap : nullptr;
}

VirtualMemoryManager* objectHeap() {
  Application* app = getApplication();
  return app ? app->objectHeap : nullptr;
}
}  // namespace

void* ksl_malloc(size_t size) {
  VirtualMemoryManager* heap = libraryHeap();
  void* block = heap ? heap->malloc(size) : nullptr;
  if (!block && size <= kSystemBlockLimit) block = std::malloc(size ? size : 1);
  if (!block) {
    logWithStackTrace("ksl_malloc returned null");
    return nullptr;
  }
  std::memset(block, 0, size);
  return block;
}

void ksl_free(void* block) {
  if (!block) {
    logWithStackTrace("ksl_free null");
    return;
  }
  VirtualMemoryManager* library = libraryHeap();
  VirtualMemoryManager* objects = objectHeap();
  if (library && library->free(block)) return;
  if (objects && objects->free(block)) return;
  std::free(block);
}

void registerBufferOwner(void** owner) {
  VirtualMemoryManager* heap = libraryHeap();
  if (heap && heap->contains(*owner)) heap->setFragmentRelocPointer(*owner, owner);
}
