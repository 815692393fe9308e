/*
 * Maps any address inside an indexed block back to the block's start, by walking the bits
 * downwards to the nearest start and then checking that block's size. Until attach has run, insert
 * and erase do nothing and find answers null.
 */
#include "runtime/ObjectStartIndex.h"

#include "runtime/VirtualMemoryManager.h"

namespace {
constexpr size_t kGranule = VirtualMemoryManager::kAlignment;
constexpr size_t kBitsPerWord = 64;
}  // namespace

void ObjectStartIndex::attach(const VirtualMemoryManager* heap) {
  heap_ = heap;
  low_ = heap->base();
  high_ = low_ ? low_ + heap->heapSize() : nullptr;
  // The extra word covers granules left over when their number is no multiple of 64.
  bits_.assign(heap->heapSize() / kGranule / kBitsPerWord + 1, 0);
  maxGranules_ = 0;
}

size_t ObjectStartIndex::granuleOf(const void* address) const {
  return static_cast<size_t>(static_cast<const unsigned char*>(address) - heap_->base()) / kGranule;
}

void ObjectStartIndex::insert(const void* start) {
  if (!heap_ || !heap_->contains(start)) return;
  size_t g = granuleOf(start);
  bits_[g / kBitsPerWord] |= uint64_t{1} << (g % kBitsPerWord);
  size_t granules = (heap_->blockSize(start) + kGranule - 1) / kGranule;
  // Erasing never lowers this, so it stays an upper bound for every indexed block.
  if (granules > maxGranules_) maxGranules_ = granules;
}

void ObjectStartIndex::erase(const void* start) {
  if (!heap_ || !heap_->contains(start)) return;
  size_t g = granuleOf(start);
  bits_[g / kBitsPerWord] &= ~(uint64_t{1} << (g % kBitsPerWord));
}

const void* ObjectStartIndex::find(const void* address) const {
  if (!heap_ || !heap_->contains(address)) return nullptr;
  size_t g = granuleOf(address);
  size_t lowest = g >= maxGranules_ ? g - maxGranules_ : 0;
  size_t word = g / kBitsPerWord;
  // Bits 0..g of the first word, then whole words going down.
  uint64_t bits = bits_[word] & (~uint64_t{0} >> (kBitsPerWord - 1 - g % kBitsPerWord));
  while (!bits) {
    // Stops once the next word's highest granule lies below the limit: with lowest 130 and word 2,
    // that granule is 127.
    if (word == 0 || (word - 1) * kBitsPerWord + kBitsPerWord - 1 < lowest) return nullptr;
    bits = bits_[--word];
  }
  // The highest set bit is the nearest start: 58 leading zeros mean bit 5 of the word.
  size_t startGranule = word * kBitsPerWord + (kBitsPerWord - 1 - static_cast<size_t>(__builtin_clzll(bits)));
  if (startGranule < lowest) return nullptr;
  const unsigned char* start = heap_->base() + startGranule * kGranule;
  // The address may lie beyond the end of the nearest preceding block.
  if (static_cast<const unsigned char*>(address) >= start + heap_->blockSize(start)) return nullptr;
  return start;
}
