#pragma once
// The library-heap entry points. A library-heap block may move whenever something is allocated
// from that heap; its one owner field is then rewritten, so re-read a buffer's address from its
// owner after any allocation.

#include <cstddef>

// A zeroed block from the library heap, else from the system allocator; null when both fail.
void* ksl_malloc(size_t size);
// Returns a block to the library heap, else the object heap, else the system allocator.
void ksl_free(void* block);
// Registers `*owner` (a field holding a library-heap block's address) as that block's owner.
void registerBufferOwner(void** owner);
