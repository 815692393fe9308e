#pragma once
// A fixed-size heap of fragments: best-fit allocation, splitting, freeing with coalescing, and
// for the relocatable heap compaction that moves used blocks and rewrites each block's one
// registered owner field.
//
// Fragments tile the heap from base to end. A fragment starts with its header: the size
// (header included; positive = free, negative = used) and one word that holds the owner field's
// address in a used block of the relocatable heap and the previous free fragment in a free one.
// A free fragment keeps the next free fragment in its first body word. Free fragments are linked
// in address order and never adjacent to one another.

#include <cstddef>
#include <cstdint>

class ObjectManager;

class VirtualMemoryManager {
 public:
  // Every block is aligned for any C++ object (16 bytes on x86-64: vtables, long double).
  static constexpr size_t kWordSize = sizeof(void*);
  static constexpr size_t kAlignment = 2 * kWordSize;
  // Both heaps' headers hold the size word and the owner/previous-link word.
  static constexpr size_t kHeaderSize = 2 * kWordSize;
  // A freed fragment must hold its header and the next link.
  static constexpr size_t kMinFragment = (kHeaderSize + kWordSize + kAlignment - 1) / kAlignment * kAlignment;
  // A taken fragment's remainder is split off only when it exceeds the header by this much.
  static constexpr size_t kSplitSlack = 32;
  // Moves (first strategy) and rounds (second) allowed per compaction attempt.
  static constexpr int kCompactionSteps = 20;

  static_assert(kAlignment >= alignof(std::max_align_t));
  static_assert(kHeaderSize % kAlignment == 0, "block addresses keep the fragments' alignment");

  VirtualMemoryManager() = default;
  VirtualMemoryManager(const VirtualMemoryManager&) = delete;
  VirtualMemoryManager& operator=(const VirtualMemoryManager&) = delete;

  // False (after a log line) when the system allocator refuses the heap's memory.
  bool init(uint32_t size, bool relocatable);
  void destroy();
  // Runs this collector's mode-9 collection when no free fragment fits.
  void setCollector(ObjectManager* collector) { collector_ = collector; }

  // A block of at least n bytes (not cleared), or null after a line naming the heap and the
  // lines of exhaustion. Once collecting and compacting found no room, a request at least that
  // large fails without either until a block is freed.
  void* malloc(size_t n);
  // 0 when the block is not inside this heap, else frees it and answers 1.
  int free(void* block);
  // Records `owner` (a field holding `block`) as the block's owner in the relocatable heap.
  void setFragmentRelocPointer(void* block, void** owner);

  // Debug: compact the relocatable heap before every allocation, moving every owned block, and
  // fill each old place with kPoison, so code that keeps a raw buffer address across an
  // allocation reads garbage at once. Applies to every relocatable heap of the process.
  static void setCompactOnEveryAllocation(bool on);
  static bool compactOnEveryAllocation();
  static constexpr unsigned char kPoison = 0xDB;

  bool contains(const void* address) const {
    return base_ && address >= base_ && address < base_ + heapSize_;
  }
  const unsigned char* base() const { return base_; }
  uint32_t heapSize() const { return heapSize_; }
  // Usable bytes of a used block handed out by this heap.
  size_t blockSize(const void* block) const;

  uint32_t fragmentCount() const { return fragmentCount_; }
  uint32_t freeFragmentCount() const { return freeCount_; }
  uint32_t heapUsed() const { return heapUsed_; }
  uint32_t peakUsed() const { return peakUsed_; }
  // The fragment size a request of n bytes takes.
  static size_t fragmentSizeFor(size_t n);
  // Walks every fragment and the free list; false when an invariant of the header comment is broken.
  bool isConsistent() const;

 private:
  struct Fragment {
    intptr_t size;  // header included; > 0 free, < 0 used
    union {
      void** owner;    // used, relocatable heap: the field that holds the block's address
      Fragment* prev;  // free: previous free fragment
    };
    Fragment* next;  // free only: next free fragment (the used block's first body word)
  };

  unsigned char* end() const { return base_ + heapSize_; }
  static Fragment* fragmentOf(void* block) { return reinterpret_cast<Fragment*>(static_cast<unsigned char*>(block) - kHeaderSize); }
  static void* blockOf(Fragment* f) { return reinterpret_cast<unsigned char*>(f) + kHeaderSize; }
  static Fragment* after(Fragment* f, size_t size) { return reinterpret_cast<Fragment*>(reinterpret_cast<unsigned char*>(f) + size); }
  static size_t usedSize(const Fragment* f) { return static_cast<size_t>(-f->size); }
  Fragment* following(Fragment* f) const;
  void* handOut(Fragment* f, size_t n);
  void copyRun(Fragment* run, Fragment* destination, size_t runSize);
  bool hasLiveOwner(Fragment* f) const;
  bool isMovableRun(Fragment* from, Fragment* to) const;

  Fragment* makeRoom(size_t size);
  Fragment* bestFit(size_t size, const Fragment* skipA = nullptr, const Fragment* skipB = nullptr) const;
  void splitFragment(Fragment* f, size_t size);
  void unlink(Fragment* f);
  void replaceInList(Fragment* old, Fragment* replacement);
  void insertFree(Fragment* f);
  Fragment* coalesce(Fragment* f);
  void freeFragment(Fragment* f);
  void moveBlock(Fragment* run, Fragment* destination, size_t runSize);
  Fragment* compactBestHole(size_t size);
  Fragment* compactSlide(size_t size);
  Fragment* holeWithoutSlack(size_t size);
  void moveEveryOwnedBlock();

  unsigned char* base_ = nullptr;
  Fragment* head_ = nullptr;
  Fragment* tail_ = nullptr;
  uint32_t heapSize_ = 0;
  uint32_t fragmentCount_ = 0;
  uint32_t freeCount_ = 0;
  uint32_t heapUsed_ = 0;
  uint32_t peakUsed_ = 0;
  size_t refusedSize_ = 0;  // 0, or the smallest fragment size no collection could make room for
  bool relocatable_ = false;
  ObjectManager* collector_ = nullptr;
};
