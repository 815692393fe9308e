#pragma once
// A fixed-size heap of fragments with best-fit allocation.

#include <cstddef>
#include <cstdint>

class VirtualMemoryManager {
 public:
  void init(uint32_t size, bool relocatable);
  void destroy();
  void* malloc(size_t n);
  // 0 when the block is not inside this heap, else frees it and answers 1.
  int free(void* block);
  void setFragmentRelocPointer(void* block, void** owner);
  bool contains(const void* address) const {
    return base_ && address >= base_ && address < base_ + size_;
  }

 private:
  unsigned char* base_ = nullptr;
  uint32_t size_ = 0;
  bool relocatable_ = false;
};
