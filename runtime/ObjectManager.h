#pragma once
// The list of every collectable object and the mark-and-sweep collector. Objects never move.
// Roots: the class-wide reference fields of the root table, the string pool, the application's
// five references and a conservative scan of the native stack, which keeps alive whatever a
// running method holds in a local variable, a register or an operand frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/ObjectStartIndex.h"

class Application;
class Object;

class ObjectManager {
 public:
  // Allocation kinds.
  static constexpr int kObjectHeap = 0;   // a collectable object, put in the object list
  static constexpr int kLibraryHeap = 1;  // a block of the library heap, never collected
  // Collection mode bits.
  static constexpr int kFreeAll = 2;
  static constexpr int kKeepNewest = 8;
  // What a heap without a fitting hole runs.
  static constexpr int kHeapFull = 1 | kKeepNewest;
  static constexpr size_t kFirstListCapacity = 512;
  // Entries of the mark stack before it has to grow.
  static constexpr size_t kMarkStackSize = 500;

  explicit ObjectManager(Application* application);
  ~ObjectManager();
  ObjectManager(const ObjectManager&) = delete;
  ObjectManager& operator=(const ObjectManager&) = delete;

  // A zeroed block of `size` bytes, or null after a log line.
  void* alloc(size_t size, int kind);
  // Appends to the list; false when the system allocator cannot grow it (nothing changes).
  bool add(Object* object);
  void gc(int mode);
  // Marks the object and everything reachable from it.
  void mark(Object* object);
  // Marks the object holding each pointer-sized aligned word of [from, to).
  void scanRange(const void* from, const void* to);
  // Scans from the running collection's entry (or from here) to the stack base.
  void scanNativeStack();
  // One past the highest stack address the scan reads; the top of the creating thread's stack
  // unless the platform records its own.
  void setStackBase(const void* base) { stackBase_ = base; }
  const void* stackBase() const { return stackBase_; }
  void freeObjectList();

  // The listed object whose block holds `address`, or null.
  Object* findObject(const void* address) const;
  size_t objectCount() const { return count_; }
  size_t listCapacity() const { return capacity_; }
  Object* objectAt(size_t i) const { return objects_[i]; }

 private:
  // An object being scanned: where its references lie, found once, and the next to look at.
  struct MarkEntry {
    const unsigned char* base;  // an ObjectArray's elements, or the object itself
    const int32_t* offsets;     // the class's reference-field offsets; null for elements
    int32_t count;
    int32_t next;

    Object* at(int32_t i) const {
      if (!offsets) return reinterpret_cast<Object* const*>(base)[i];
      return *reinterpret_cast<Object* const*>(base + offsets[i]);
    }
  };

  void collect(int mode);
  void markRoots(int mode);
  void markAddress(const void* address);
  MarkEntry referencesOf(const Object* object) const;
  void sweep();
  void destroy(Object* object);
  void scanFromHere();
  static const void* threadStackTop();

  Object** objects_ = nullptr;
  size_t capacity_ = 0;
  size_t count_ = 0;
  Application* application_;
  std::vector<MarkEntry> markStack_;
  ObjectStartIndex starts_;
  const void* stackBase_ = nullptr;
  const void* scanFrom_ = nullptr;  // the running collection's entry frame
  bool collecting_ = false;
};

ObjectManager* getObjectManager();
