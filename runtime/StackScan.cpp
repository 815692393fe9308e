// The conservative scan of the native stack: every pointer-sized aligned word between the
// scanning frame and the stack base that falls inside a listed object keeps that object alive.

#include <pthread.h>

#include <cstdint>
#include <utility>

#include "runtime/Object.h"
#include "runtime/ObjectManager.h"

const void* ObjectManager::threadStackTop() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return nullptr;
  void* low = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &low, &size);
  pthread_attr_destroy(&attributes);
  return static_cast<unsigned char*>(low) + size;
}

// Inside a collection the scan starts where the collection was entered (see gc). Called on its
// own, this frame spills the callee-saved registers, which may hold the only copy of a
// reference, before a deeper frame reads the stack, so the scan covers the spill area.
[[gnu::noinline]] void ObjectManager::scanNativeStack() {
  if (scanFrom_) {
    scanRange(scanFrom_, stackBase_);
    return;
  }
  __builtin_unwind_init();
  scanFromHere();
  asm volatile("" ::: "memory");  // keeps the call from becoming a tail call
}

[[gnu::noinline]] void ObjectManager::scanFromHere() { scanRange(__builtin_frame_address(0), stackBase_); }

[[gnu::no_sanitize_address]] void ObjectManager::scanRange(const void* from, const void* to) {
  if (!from || !to) return;
  if (from > to) std::swap(from, to);
  constexpr uintptr_t kWord = sizeof(void*);
  uintptr_t first = (reinterpret_cast<uintptr_t>(from) + kWord - 1) & ~(kWord - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(to);
  for (uintptr_t at = first; at + kWord <= end; at += kWord) {
    const void* word = *reinterpret_cast<const void* const*>(at);
    if (!starts_.mayHold(word)) continue;  // most stack words: asked inline, not by a call
    Object* object = findObject(word);
    if (object && !object->marked) mark(object);
  }
}
