#include "runtime/VirtualMemoryManager.h"

#include <cstdlib>

void VirtualMemoryManager::init(uint32_t size, bool relocatable) {
  base_ = static_cast<unsigned char*>(std::calloc(1, size));
  size_ = size;
  relocatable_ = relocatable;
}

void VirtualMemoryManager::destroy() {
  std::free(base_);
  base_ = nullptr;
  size_ = 0;
}

void* VirtualMemoryManager::malloc(size_t) { return nullptr; }

int VirtualMemoryManager::free(void* block) { return contains(block) ? 1 : 0; }

void VirtualMemoryManager::setFragmentRelocPointer(void*, void**) {}
