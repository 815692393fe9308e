#include "runtime/ObjectManager.h"

#include <cstdlib>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/Memory.h"
#include "runtime/Object.h"
#include "runtime/StackTrace.h"
#include "runtime/VirtualMemoryManager.h"

ObjectManager::~ObjectManager() { freeObjectList(); }

void* ObjectManager::alloc(size_t size, int kind) {
  if (kind == kLibraryHeap) return ksl_malloc(size);
  void* block = application_->objectHeap->malloc(size);
  if (!block) {
    logLine("Malloc returned null");
    printCurrentStackTrace();
    return nullptr;
  }
  std::memset(block, 0, size);
  add(static_cast<Object*>(block));
  return block;
}

void ObjectManager::add(Object* object) {
  if (count_ == capacity_) {
    size_t capacity = capacity_ ? capacity_ * 2 : 512;
    auto* grown = static_cast<Object**>(std::calloc(capacity, sizeof(Object*)));
    if (objects_) std::memcpy(grown, objects_, count_ * sizeof(Object*));
    std::free(objects_);
    objects_ = grown;
    capacity_ = capacity;
  }
  objects_[count_++] = object;
}

void ObjectManager::gc(int mode) {
  if (!(mode & kFreeAll)) return;
  while (count_ > 0) {
    Object* object = objects_[--count_];
    object->~Object();
    object->classIndex = Object::kDestroyedIndex;
    if (!application_->libraryHeap->free(object) && !application_->objectHeap->free(object)) std::free(object);
  }
}

void ObjectManager::mark(Object*) {}

void ObjectManager::scanRange(const void*, const void*) {}

void ObjectManager::scanNativeStack() {}

void ObjectManager::freeObjectList() {
  std::free(objects_);
  objects_ = nullptr;
  capacity_ = count_ = 0;
}

ObjectManager* getObjectManager() { return getApplication()->objectManager; }
