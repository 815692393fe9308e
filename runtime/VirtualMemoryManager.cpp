#include "runtime/VirtualMemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/HeapPoisoning.h"
#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/StackTrace.h"

namespace {
bool compactEveryAllocation = false;
}

void VirtualMemoryManager::setCompactOnEveryAllocation(bool on) { compactEveryAllocation = on; }

bool VirtualMemoryManager::compactOnEveryAllocation() { return compactEveryAllocation; }

bool VirtualMemoryManager::init(uint32_t size, bool relocatable) {
  size -= size % kAlignment;
  base_ = static_cast<unsigned char*>(std::aligned_alloc(kAlignment, size));
  if (!base_) {
    logWithStackTrace("VirtualMemoryManager malloc failed");
    return false;
  }
  heapSize_ = size;
  relocatable_ = relocatable;
  head_ = tail_ = reinterpret_cast<Fragment*>(base_);
  head_->size = static_cast<intptr_t>(size);
  head_->prev = head_->next = nullptr;
  poisoning::poison(base_, size);
  fragmentCount_ = freeCount_ = 1;
  heapUsed_ = peakUsed_ = 0;
  refusedSize_ = 0;
  return true;
}

void VirtualMemoryManager::destroy() {
  poisoning::unpoison(base_, heapSize_);
  std::free(base_);
  base_ = nullptr;
  head_ = tail_ = nullptr;
  heapSize_ = fragmentCount_ = freeCount_ = heapUsed_ = 0;
  refusedSize_ = 0;
}

size_t VirtualMemoryManager::fragmentSizeFor(size_t n) {
  // Larger than any heap: fails the fit without wrapping around.
  if (n > UINT32_MAX) return UINT32_MAX;
  size_t size = (n + kAlignment - 1) / kAlignment * kAlignment + kHeaderSize;
  return size < kMinFragment ? kMinFragment : size;
}

void* VirtualMemoryManager::malloc(size_t n) {
  size_t size = fragmentSizeFor(n);
  if (relocatable_ && compactEveryAllocation) moveEveryOwnedBlock();
  Fragment* f = bestFit(size);
  if (!f && (refusedSize_ == 0 || size < refusedSize_)) f = makeRoom(size);
  if (!f) {
    logLine("%s full", relocatable_ ? "library heap" : "object heap");
    // Sizes are unsigned: a request past 2 GiB would read as negative.
    logLine("totalFragmentSizeNeeded=%zu m_heapUsed=%u m_heapSize=%u", size, heapUsed_, heapSize_);
    logWithStackTrace("Malloc failed");
    return nullptr;
  }
  splitFragment(f, size);
  return handOut(f, n);
}

// The request's bytes become touchable; the slack after them is zeroed, so that nothing stale
// shows past an object's end, and stays poisoned.
void* VirtualMemoryManager::handOut(Fragment* f, size_t n) {
  auto* block = static_cast<unsigned char*>(blockOf(f));
  size_t body = usedSize(f) - kHeaderSize;
  poisoning::unpoison(block, body);
  std::memset(block + n, 0, body - n);
  poisoning::poison(block + n, body - n);
  return block;
}

// Collects, then compacts the relocatable heap. When that still finds no room, requests of this
// size or larger fail at once until a block is freed: a full heap would otherwise repeat the
// whole collection and compaction on every request of work that cannot fit.
VirtualMemoryManager::Fragment* VirtualMemoryManager::makeRoom(size_t size) {
  Fragment* f = nullptr;
  if (collector_) {
    collector_->gc(ObjectManager::kHeapFull);
    f = bestFit(size);
  }
  if (!f && relocatable_ && heapUsed_ + size < heapSize_) {
    f = compactBestHole(size);
    if (!f) f = compactSlide(size);
  }
  if (!f) refusedSize_ = size;
  return f;
}

int VirtualMemoryManager::free(void* block) {
  if (!contains(block)) return 0;
  freeFragment(fragmentOf(block));
  refusedSize_ = 0;
  return 1;
}

void VirtualMemoryManager::setFragmentRelocPointer(void* block, void** owner) {
  auto* address = static_cast<unsigned char*>(block);
  if (!base_ || address < base_ + kHeaderSize || address >= end()) {
    logWithStackTrace("setFragmentRelocPointer");
    return;
  }
  fragmentOf(block)->owner = owner;
}

size_t VirtualMemoryManager::blockSize(const void* block) const {
  return usedSize(fragmentOf(const_cast<void*>(block))) - kHeaderSize;
}

VirtualMemoryManager::Fragment* VirtualMemoryManager::following(Fragment* f) const {
  size_t size = f->size > 0 ? static_cast<size_t>(f->size) : usedSize(f);
  Fragment* next = after(f, size);
  return reinterpret_cast<unsigned char*>(next) < end() ? next : nullptr;
}

// A block may move only while its owner field still holds its address: a block nobody
// registered (or whose owner has since let go of it) may be referenced by a raw pointer.
bool VirtualMemoryManager::hasLiveOwner(Fragment* f) const {
  return relocatable_ && f->size < 0 && f->owner && *f->owner == blockOf(f);
}

bool VirtualMemoryManager::isMovableRun(Fragment* from, Fragment* to) const {
  for (Fragment* b = from; b < to; b = after(b, usedSize(b)))
    if (!hasLiveOwner(b)) return false;
  return true;
}

// Smallest free fragment of at least `size` bytes, the lowest among equals.
VirtualMemoryManager::Fragment* VirtualMemoryManager::bestFit(size_t size, const Fragment* skipA,
                                                              const Fragment* skipB) const {
  Fragment* best = nullptr;
  for (Fragment* f = head_; f && f->size != 0; f = f->next) {
    if (f == skipA || f == skipB || static_cast<size_t>(f->size) < size) continue;
    if (!best || f->size < best->size) {
      best = f;
      if (static_cast<size_t>(f->size) == size) break;
    }
  }
  return best;
}

void VirtualMemoryManager::splitFragment(Fragment* f, size_t size) {
  size_t available = static_cast<size_t>(f->size);
  size_t taken = available;
  if (available - size > kHeaderSize + kSplitSlack) {
    Fragment* rest = after(f, size);
    rest->size = static_cast<intptr_t>(available - size);
    replaceInList(f, rest);
    ++fragmentCount_;
    taken = size;
  } else {
    unlink(f);
    --freeCount_;
  }
  f->size = -static_cast<intptr_t>(taken);
  f->owner = nullptr;
  heapUsed_ += static_cast<uint32_t>(taken);
  if (heapUsed_ > peakUsed_) peakUsed_ = heapUsed_;
}

void VirtualMemoryManager::unlink(Fragment* f) {
  Fragment* prev = f->prev;
  Fragment* next = f->next;
  (prev ? prev->next : head_) = next;
  (next ? next->prev : tail_) = prev;
}

void VirtualMemoryManager::replaceInList(Fragment* old, Fragment* replacement) {
  Fragment* prev = old->prev;
  Fragment* next = old->next;
  replacement->prev = prev;
  replacement->next = next;
  (prev ? prev->next : head_) = replacement;
  (next ? next->prev : tail_) = replacement;
}

void VirtualMemoryManager::insertFree(Fragment* f) {
  if (!head_) {
    if (tail_) logWithStackTrace("m_tail error");
    f->prev = f->next = nullptr;
    head_ = tail_ = f;
  } else if (f < head_) {
    f->prev = nullptr;
    f->next = head_;
    head_->prev = f;
    head_ = f;
  } else if (f > tail_) {
    f->prev = tail_;
    f->next = nullptr;
    tail_->next = f;
    tail_ = f;
  } else {
    Fragment* p = head_;
    while (p->next && p->next < f) p = p->next;
    if (!p->next) logWithStackTrace("listFragment");
    f->prev = p;
    f->next = p->next;
    (p->next ? p->next->prev : tail_) = f;
    p->next = f;
  }
}

VirtualMemoryManager::Fragment* VirtualMemoryManager::coalesce(Fragment* f) {
  Fragment* prev = f->prev;
  if (f != head_ && prev && after(prev, static_cast<size_t>(prev->size)) == f) {
    prev->size += f->size;
    unlink(f);
    --fragmentCount_;
    --freeCount_;
    f = prev;
  }
  Fragment* next = f->next;
  if (next && after(f, static_cast<size_t>(f->size)) == next) {
    f->size += next->size;
    unlink(next);
    --fragmentCount_;
    --freeCount_;
  }
  return f;
}

void VirtualMemoryManager::freeFragment(Fragment* f) {
  size_t size = usedSize(f);
  poisoning::poison(f, size);
  f->size = static_cast<intptr_t>(size);
  insertFree(f);
  ++freeCount_;
  heapUsed_ -= static_cast<uint32_t>(size);
  coalesce(f);
}

// One block at a time, each copy keeping which of its bytes the program may touch; the source
// is left touchable until it is freed.
void VirtualMemoryManager::copyRun(Fragment* run, Fragment* destination, size_t runSize) {
  auto* from = reinterpret_cast<unsigned char*>(run);
  auto* to = reinterpret_cast<unsigned char*>(destination);
  for (size_t done = 0; done < runSize;) {
    size_t size = usedSize(reinterpret_cast<Fragment*>(from + done));
    size_t touchable = poisoning::touchableBytes(from + done + kHeaderSize, size - kHeaderSize);
    poisoning::unpoison(from + done, size);
    poisoning::unpoison(to + done, size);
    std::memcpy(to + done, from + done, size);
    poisoning::poison(to + done, size);
    poisoning::unpoison(to + done + kHeaderSize, touchable);
    done += size;
  }
}

// Moves the used blocks of [run, run + runSize) into `destination` in one copy and rewrites
// each block's owner; the old place is freed and merges with its free neighbours.
void VirtualMemoryManager::moveBlock(Fragment* run, Fragment* destination, size_t runSize) {
  if (static_cast<size_t>(destination->size) < runSize) {
    logWithStackTrace("move dst size");
    return;
  }
  splitFragment(destination, runSize);
  size_t taken = usedSize(destination);
  copyRun(run, destination, runSize);
  Fragment* last = destination;
  for (Fragment* b = destination; b < after(destination, runSize); b = after(b, usedSize(b))) {
    if (b->owner) *b->owner = blockOf(b);
    last = b;
  }
  last->size -= static_cast<intptr_t>(taken - runSize);
  if (compactEveryAllocation) std::memset(blockOf(run), kPoison, runSize - kHeaderSize);
  run->size = -static_cast<intptr_t>(runSize);
  freeFragment(run);
}

// Moves the used run between two neighbouring free fragments into another hole, so the two
// merge; picks the pair that gains most, up to kCompactionSteps moves.
VirtualMemoryManager::Fragment* VirtualMemoryManager::compactBestHole(size_t size) {
  for (int step = 0; step < kCompactionSteps; ++step) {
    Fragment* candidate = nullptr;
    Fragment* destination = nullptr;
    size_t candidateRun = 0;
    intptr_t bestMerit = -static_cast<intptr_t>(heapSize_);
    for (Fragment* f = head_; f && f->next; f = f->next) {
      Fragment* g = f->next;
      Fragment* run = after(f, static_cast<size_t>(f->size));
      size_t runSize = static_cast<size_t>(reinterpret_cast<unsigned char*>(g) - reinterpret_cast<unsigned char*>(run));
      intptr_t merit = f->size + g->size - static_cast<intptr_t>(runSize);
      if (merit <= bestMerit || !isMovableRun(run, g)) continue;
      Fragment* hole = bestFit(runSize, f, g);
      if (!hole) continue;
      bestMerit = merit;
      candidate = f;
      destination = hole;
      candidateRun = runSize;
    }
    if (!candidate) return nullptr;
    moveBlock(after(candidate, static_cast<size_t>(candidate->size)), destination, candidateRun);
    if (static_cast<size_t>(candidate->size) >= size) return candidate;
  }
  return nullptr;
}

// Grows the largest free fragment by moving the blocks that follow it elsewhere, one by one.
VirtualMemoryManager::Fragment* VirtualMemoryManager::compactSlide(size_t size) {
  for (int round = 0; round < kCompactionSteps; ++round) {
    Fragment* largest = nullptr;
    for (Fragment* f = head_; f; f = f->next) {
      if (f != head_ && static_cast<size_t>(end() - reinterpret_cast<unsigned char*>(f)) <= size) break;
      if (!largest || f->size > largest->size) largest = f;
    }
    if (!largest) return nullptr;
    bool moved = false;
    for (Fragment* b = following(largest); b && static_cast<size_t>(largest->size) < size; b = following(largest)) {
      if (!hasLiveOwner(b)) break;
      Fragment* hole = bestFit(usedSize(b), largest);
      if (!hole) break;
      moveBlock(b, hole, usedSize(b));
      moved = true;
    }
    if (static_cast<size_t>(largest->size) >= size) return largest;
    // A round that moved nothing would be repeated identically.
    if (!moved) return nullptr;
  }
  return nullptr;
}

// A hole that takes a block of `size` bytes without handing it the slack of an unsplit rest: a
// block moved into such slack keeps it, so moving every block on every allocation would grow
// the blocks, and fill the heap, a little at each move.
VirtualMemoryManager::Fragment* VirtualMemoryManager::holeWithoutSlack(size_t size) {
  Fragment* hole = bestFit(size);
  if (!hole || static_cast<size_t>(hole->size) == size || static_cast<size_t>(hole->size) - size > kHeaderSize + kSplitSlack)
    return hole;
  return bestFit(size + kHeaderSize + kSplitSlack + kAlignment);
}

void VirtualMemoryManager::moveEveryOwnedBlock() {
  std::vector<Fragment*> owned;
  for (Fragment* b = reinterpret_cast<Fragment*>(base_); b; b = following(b))
    if (hasLiveOwner(b)) owned.push_back(b);
  for (Fragment* b : owned)
    if (Fragment* hole = holeWithoutSlack(usedSize(b))) moveBlock(b, hole, usedSize(b));
}

bool VirtualMemoryManager::isConsistent() const {
  uint32_t fragments = 0, frees = 0, used = 0;
  size_t covered = 0;
  bool previousFree = false;
  Fragment* expected = head_;
  Fragment* previousInList = nullptr;
  for (Fragment* f = reinterpret_cast<Fragment*>(base_); f; f = following(f)) {
    if (f->size == 0 || static_cast<size_t>(f->size < 0 ? -f->size : f->size) % kAlignment) return false;
    ++fragments;
    bool isFree = f->size > 0;
    if (isFree) {
      if (previousFree || f != expected || f->prev != previousInList) return false;
      previousInList = f;
      expected = f->next;
      ++frees;
      covered += static_cast<size_t>(f->size);
    } else {
      used += static_cast<uint32_t>(usedSize(f));
      covered += usedSize(f);
    }
    previousFree = isFree;
  }
  return covered == heapSize_ && expected == nullptr && tail_ == previousInList && fragments == fragmentCount_ &&
         frees == freeCount_ && used == heapUsed_;
}
