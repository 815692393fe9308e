#include "runtime/ObjectManager.h"

#include <cstdlib>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/ArrayAccess.h"
#include "runtime/Class.h"
#include "runtime/Memory.h"
#include "runtime/Object.h"
#include "runtime/ReferenceAudit.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"

ObjectManager::ObjectManager(Application* application) : application_(application), stackBase_(threadStackTop()) {
  markStack_.reserve(kMarkStackSize);
  if (application->objectHeap) starts_.attach(application->objectHeap);
}

ObjectManager::~ObjectManager() { freeObjectList(); }

void* ObjectManager::alloc(size_t size, int kind) {
  if (kind == kLibraryHeap) return ksl_malloc(size);
  void* block = application_->objectHeap->malloc(size);
  if (!block) {
    logWithStackTrace("Malloc returned null");
    return nullptr;
  }
  std::memset(block, 0, size);
  if (!add(static_cast<Object*>(block))) {
    application_->objectHeap->free(block);
    logWithStackTrace("object list full");
    return nullptr;
  }
  return block;
}

bool ObjectManager::add(Object* object) {
  if (count_ == capacity_) {
    size_t capacity = capacity_ ? capacity_ * 2 : kFirstListCapacity;
    auto* grown = static_cast<Object**>(std::calloc(capacity, sizeof(Object*)));
    if (!grown) return false;
    if (objects_) std::memcpy(grown, objects_, count_ * sizeof(Object*));
    std::free(objects_);
    objects_ = grown;
    capacity_ = capacity;
  }
  objects_[count_++] = object;
  starts_.insert(object);
  return true;
}

// The callee-saved registers of the callers are spilled here, before the collector's own work
// can reuse them; the stack scan then starts at the frame of `collect`, above everything the
// collector itself leaves on the stack (the last object it touched would otherwise stay alive).
[[gnu::noinline]] void ObjectManager::gc(int mode) {
  __builtin_unwind_init();
  collect(mode);
  asm volatile("" ::: "memory");  // keeps the call from becoming a tail call
}

[[gnu::noinline]] void ObjectManager::collect(int mode) {
  // Destructors only return memory; should one allocate from a full heap, that request must not
  // sweep the list being swept.
  if (collecting_) return;
  collecting_ = true;
  scanFrom_ = __builtin_frame_address(0);
  application_->pushMethodName("ObjectManager::gc()");
  for (size_t i = 0; i < count_; ++i) objects_[i]->marked = 0;
  if (mode & kFreeAll) {
    for (size_t i = 0; i < count_; ++i) objects_[i]->collectable = 1;
  } else {
    markRoots(mode);
    if (ReferenceAudit::enabled()) ReferenceAudit::checkReferences(*application_);
  }
  sweep();
  if (ReferenceAudit::enabled()) ReferenceAudit::checkHeaps(*application_);
  application_->popMethodName();
  scanFrom_ = nullptr;
  collecting_ = false;
}

void ObjectManager::markRoots(int mode) {
  if (StaticClass* statics = application_->staticClass) {
    for (Object** field : statics->rootTable().entries()) mark(*field);
    markAddress(statics->stringPool());
  }
  // Declared with their own classes, which the runtime does not see: found by address.
  // The pending exception is often the only reference to its object between throw and catch.
  const void* references[] = {application_->midlet,         application_->currentDisplayable,
                              application_->screenImage,    application_->screenGraphics,
                              application_->scratchBuffer,  application_->pendingException};
  for (const void* reference : references) markAddress(reference);
  scanNativeStack();
  if ((mode & kKeepNewest) && count_ > 0) mark(objects_[count_ - 1]);
}

void ObjectManager::markAddress(const void* address) {
  if (Object* object = findObject(address)) mark(object);
}

Object* ObjectManager::findObject(const void* address) const {
  return static_cast<Object*>(const_cast<void*>(starts_.find(address)));
}

ObjectManager::MarkEntry ObjectManager::referencesOf(const Object* object) const {
  if (object->classIndex == ClassIndex::kObjectArray) {
    ArrayElements elements = arrayElements(object);
    return {static_cast<const unsigned char*>(elements.elements), nullptr, elements.length, 0};
  }
  if (object->classIndex >= Class::kCount) return {nullptr, nullptr, 0, 0};
  const Class& record = application_->staticClass->classTable()[object->classIndex];
  return {reinterpret_cast<const unsigned char*>(object), record.refFieldOffsets, record.refFieldCount, 0};
}

// Depth first with an explicit stack; leaves (objects without references) are marked, never
// pushed. The stack grows past its first 500 entries, so chains of any depth are marked whole.
// Where an object's references lie is found once, when it is first scanned, not per reference.
void ObjectManager::mark(Object* root) {
  if (!root || root->marked) return;
  root->marked = 1;
  MarkEntry current = referencesOf(root);
  if (current.count <= 0) return;
  markStack_.clear();
  for (;;) {
    while (current.next < current.count) {
      Object* reference = current.at(current.next++);
      if (!reference || reference->marked) continue;
      reference->marked = 1;
      MarkEntry child = referencesOf(reference);
      if (child.count <= 0) continue;
      markStack_.push_back(current);
      current = child;
    }
    if (markStack_.empty()) return;
    current = markStack_.back();
    markStack_.pop_back();
  }
}

// From the last entry down; a removed entry's place takes the current last one, which has been
// looked at already.
void ObjectManager::sweep() {
  for (size_t i = count_; i-- > 0;) {
    Object* object = objects_[i];
    if (object->marked || !object->collectable) continue;
    objects_[i] = objects_[--count_];
    objects_[count_] = nullptr;
    destroy(object);
  }
}

void ObjectManager::destroy(Object* object) {
  starts_.erase(object);
  // The mark outlives the object: take the field's address while the object still exists.
  uint16_t* classIndex = &object->classIndex;
  object->~Object();
  *classIndex = Object::kDestroyedIndex;
  if (!application_->libraryHeap->free(object) && !application_->objectHeap->free(object)) std::free(object);
}

void ObjectManager::freeObjectList() {
  std::free(objects_);
  objects_ = nullptr;
  capacity_ = count_ = 0;
}

ObjectManager* getObjectManager() { return getApplication()->objectManager; }
