#pragma once
// The list of every collectable object and the mark-and-sweep collector.

#include <cstddef>
#include <cstdint>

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

  explicit ObjectManager(Application* application) : application_(application) {}
  ~ObjectManager();

  // A zeroed block of `size` bytes, or null after a log line.
  void* alloc(size_t size, int kind);
  void add(Object* object);
  void gc(int mode);
  void mark(Object* object);
  void scanRange(const void* from, const void* to);
  void scanNativeStack();
  void freeObjectList();

  size_t objectCount() const { return count_; }
  Object* objectAt(size_t i) const { return objects_[i]; }

 private:
  Object** objects_ = nullptr;
  size_t capacity_ = 0;
  size_t count_ = 0;
  Application* application_;
};

ObjectManager* getObjectManager();
