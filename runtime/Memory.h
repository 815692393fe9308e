#pragma once
// The library-heap entry points. A library-heap block may move whenever something is allocated
// from that heap; its one owner field is then rewritten, so re-read a buffer's address from its
// owner after any allocation. A block without a registered owner never moves.
//
//   buffer = ksl_malloc(n);
//   registerBufferOwner(&buffer);   // before the next library allocation

#include <cstddef>

// A zeroed block from the library heap, else from the system allocator; null when both fail.
void* ksl_malloc(size_t size);
// Returns a block to the library heap, else the object heap, else the system allocator.
void ksl_free(void* block);
// Registers `owner` (a field holding a library-heap block's address) as that block's owner;
// nothing happens when the field holds no library-heap block (a system-allocator fallback).
void registerBufferOwner(void** owner);

// The same for a typed buffer field (uint16_t* chars, int32_t* elements ...).
template <class T>
void registerBufferOwner(T** owner) {
  registerBufferOwner(reinterpret_cast<void**>(owner));
}
