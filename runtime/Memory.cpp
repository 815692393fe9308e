#include "runtime/Memory.h"

#include <cstdlib>

void* ksl_malloc(size_t size) { return std::calloc(1, size ? size : 1); }

void ksl_free(void* block) { std::free(block); }

void registerBufferOwner(void**) {}
