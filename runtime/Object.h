#pragma once
// The object model every class of the game and the class library runs on.
//
// Header: the C++ virtual-table pointer is the operation table; then the 16-bit class index and
// the collectable and mark flags. The six common operations are the first virtual functions.
// Every reference field holds the address of an object's start (an `Object`-derived pointer),
// never an interface subobject, so the collector can follow fields without adjusting them.

#include <cstdint>
#include <new>
#include <utility>

#include "runtime/ClassIdentities.h"

class Class;
class String;

class Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("Object");
  // Class index of an object the collector has destroyed.
  static constexpr uint16_t kDestroyedIndex = 0xFEEE;

  explicit Object(uint16_t classIndex = kClassIndex) : classIndex(classIndex), collectable(1), marked(1) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual ~Object() = default;
  virtual bool equals(Object* other);
  virtual Object* clone();
  virtual String* toString();
  virtual int32_t hashCode();
  // Address of the interface subobject for the interface's class index, else null.
  virtual void* getInterface(int classIndex);

  Class* getClass() const;

  uint16_t classIndex;
  uint8_t collectable;  // 0 = permanent (the string pool's texts)
  uint8_t marked;
};

// True when `object` is an instance of the class or interface `classIndex`.
bool instanceOf(const Object* object, int classIndex);

// Allocates a collectable object of class T on the object heap and constructs it in place.
// Null (after the allocator's log line) when the heap is exhausted.
template <class T, class... Args>
T* newObject(Args&&... args);

#include "runtime/ObjectManager.h"

template <class T, class... Args>
T* newObject(Args&&... args) {
  void* memory = getObjectManager()->alloc(sizeof(T), ObjectManager::kObjectHeap);
  if (!memory) return nullptr;
  return ::new (memory) T(std::forward<Args>(args)...);
}
