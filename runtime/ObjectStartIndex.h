#pragma once
// The start addresses of the live objects of the object heap, one bit per block-alignment granule,
// so that the conservative stack scan finds the object holding any address (its start, an
// interface field or any other interior address) without searching the object list.

#include <cstddef>
#include <cstdint>
#include <vector>

class VirtualMemoryManager;

class ObjectStartIndex {
 public:
  void attach(const VirtualMemoryManager* heap);
  void insert(const void* start);
  void erase(const void* start);
  // The start of the indexed object whose block holds `address`, or null.
  const void* find(const void* address) const;
  // Whether `address` lies in the indexed heap at all: the cheap test before `find`.
  bool mayHold(const void* address) const {
    auto* byte = static_cast<const unsigned char*>(address);
    return byte >= low_ && byte < high_;
  }

 private:
  size_t granuleOf(const void* address) const;

  const VirtualMemoryManager* heap_ = nullptr;
  const unsigned char* low_ = nullptr;  // the heap's bounds, none before attach
  const unsigned char* high_ = nullptr;
  std::vector<uint64_t> bits_;
  // Granules of the largest indexed block: how far back a start can lie.
  size_t maxGranules_ = 0;
};
