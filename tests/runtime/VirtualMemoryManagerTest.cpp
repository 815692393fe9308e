#include "runtime/VirtualMemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Application.h"
#include "runtime/HeapPoisoning.h"
#include "runtime/Memory.h"
#include "tests/support/TestApplication.h"

namespace {

using VMM = VirtualMemoryManager;
constexpr size_t kHeader = VMM::kHeaderSize;

// A heap of its own, no collector behind it; blocks are tracked by the test's owner fields.
class HeapTest : public ::testing::Test {
 protected:
  // Owner fields must not move: the heap keeps their addresses.
  void SetUp() override { owners.reserve(256); }
  void TearDown() override {
    EXPECT_TRUE(heap.isConsistent());
    heap.destroy();
  }

  void open(uint32_t size, bool relocatable) { ASSERT_TRUE(heap.init(size, relocatable)); }

  // Allocates a block whose body is n bytes of `tag` and registers owners[slot] as its owner.
  void allocOwned(size_t slot, size_t n, unsigned char tag) {
    ASSERT_LT(slot, owners.capacity());
    if (owners.size() <= slot) owners.resize(slot + 1, nullptr);
    owners[slot] = heap.malloc(n);
    ASSERT_NE(owners[slot], nullptr);
    std::memset(owners[slot], tag, n);
    heap.setFragmentRelocPointer(owners[slot], &owners[slot]);
  }

  bool holds(size_t slot, size_t n, unsigned char tag) const {
    auto* bytes = static_cast<const unsigned char*>(owners[slot]);
    return std::all_of(bytes, bytes + n, [tag](unsigned char b) { return b == tag; });
  }

  VMM heap;
  std::vector<void*> owners;
};

TEST_F(HeapTest, SmallestRequestTakesTheMinimumFragmentInBothHeaps) {
  for (bool relocatable : {false, true}) {
    open(4096, relocatable);
    void* block = heap.malloc(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(heap.heapUsed(), VMM::kMinFragment);
    EXPECT_EQ(heap.blockSize(block), VMM::kMinFragment - kHeader);
    EXPECT_EQ(heap.free(block), 1);
    EXPECT_EQ(heap.fragmentCount(), 1u);
    EXPECT_EQ(heap.freeFragmentCount(), 1u);
    EXPECT_EQ(heap.heapUsed(), 0u);
    heap.destroy();
  }
  open(4096, false);
}

TEST_F(HeapTest, BlocksAreAlignedForAnyObject) {
  open(1 << 16, false);
  for (size_t n : {1u, 3u, 8u, 17u, 40u, 100u}) {
    void* block = heap.malloc(n);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << n;
  }
}

// A hole of 128 bytes between used blocks, then one request: split when the remainder exceeds
// the header by more than the slack, else taken whole.
TEST_F(HeapTest, SplitsOnlyWhenTheRemainderIsWorthKeeping) {
  struct Case {
    size_t request;
    uint32_t usedGrowth;
    uint32_t fragmentsAfter;
  };
  const size_t hole = 128;
  const Case cases[] = {
      {hole - kHeader - 64, hole - 64, 5},  // remainder 64 > header + 32: split
      {hole - kHeader - 32, hole, 4},       // remainder 32: whole
      {hole - kHeader, hole, 4},            // exact
  };
  for (const Case& c : cases) {
    open(4096, false);
    void* left = heap.malloc(16);
    void* middle = heap.malloc(hole - kHeader);
    void* right = heap.malloc(16);
    ASSERT_TRUE(left && middle && right);
    heap.free(middle);
    uint32_t used = heap.heapUsed();
    void* taken = heap.malloc(c.request);
    EXPECT_EQ(taken, middle) << c.request;
    EXPECT_EQ(heap.heapUsed() - used, c.usedGrowth) << c.request;
    EXPECT_EQ(heap.fragmentCount(), c.fragmentsAfter) << c.request;
    EXPECT_TRUE(heap.isConsistent());
    heap.destroy();
  }
  open(4096, false);
}

TEST_F(HeapTest, BestFitTakesTheFirstOfTheSmallestFittingHoles) {
  open(1 << 16, false);
  std::vector<void*> holes, walls;
  for (size_t fragment : {128u, 96u, 96u, 400u}) {
    holes.push_back(heap.malloc(fragment - kHeader));
    walls.push_back(heap.malloc(16));
  }
  for (void* h : holes) heap.free(h);
  EXPECT_EQ(heap.malloc(80 - kHeader), holes[1]);
  EXPECT_EQ(heap.malloc(96 - kHeader), holes[2]);
}

TEST_F(HeapTest, FreeingNeighboursInAnyOrderLeavesOneFragment) {
  const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : orders) {
    open(4096, false);
    void* blocks[3] = {heap.malloc(40), heap.malloc(200), heap.malloc(24)};
    for (int i : order) {
      EXPECT_EQ(heap.free(blocks[i]), 1);
      EXPECT_TRUE(heap.isConsistent());
    }
    EXPECT_EQ(heap.fragmentCount(), 1u);
    EXPECT_EQ(heap.freeFragmentCount(), 1u);
    EXPECT_EQ(heap.heapUsed(), 0u);
    heap.destroy();
  }
  open(4096, false);
}

TEST_F(HeapTest, ForeignAddressesAreNotFreed) {
  open(4096, false);
  int local = 0;
  EXPECT_EQ(heap.free(&local), 0);
  EXPECT_EQ(heap.free(const_cast<unsigned char*>(heap.base()) + heap.heapSize()), 0);
}

TEST_F(HeapTest, ExhaustedHeapAnswersNullAndLogs) {
  open(4096, false);
  while (heap.malloc(100)) {
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(heap.malloc(100), nullptr);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("totalFragmentSizeNeeded=128 m_heapUsed="), std::string::npos) << log;
  EXPECT_NE(log.find("\nMalloc failed\n"), std::string::npos) << log;
  EXPECT_EQ(heap.malloc(SIZE_MAX), nullptr);
}

// Alternate used blocks of 240 bytes and holes of 256 fill the heap: no hole fits 1000 bytes, but
// the total free space does.
class CompactionTest : public HeapTest {
 protected:
  static constexpr size_t kBody = 240;
  static constexpr int kBlocks = 64;

  void fragment() {
    open(static_cast<uint32_t>(kBlocks * 2 * (kBody + kHeader)), true);
    for (int i = 0; i < 2 * kBlocks; ++i) allocOwned(i, kBody, static_cast<unsigned char>(i));
    for (int i = 0; i < 2 * kBlocks; i += 2) {
      heap.free(owners[i]);
      owners[i] = nullptr;
    }
  }

  void expectEveryBlockIntact() const {
    for (int i = 1; i < 2 * kBlocks; i += 2) EXPECT_TRUE(holds(i, kBody, static_cast<unsigned char>(i))) << i;
  }
};

TEST_F(CompactionTest, MovesOwnedBlocksAndRewritesTheirOwners) {
  fragment();
  std::vector<void*> before = owners;
  void* big = heap.malloc(1000);
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(heap.isConsistent());
  expectEveryBlockIntact();
  int moved = 0;
  for (int i = 1; i < 2 * kBlocks; i += 2) moved += owners[i] != before[i];
  EXPECT_GT(moved, 0);
  std::memset(big, 0xEE, 1000);
  expectEveryBlockIntact();
}

TEST_F(HeapTest, SlidesBlocksAsideWhenNoRunBetweenHolesCanMove) {
  // [free 608][B 304][C 304][free 400]: the run B+C fits no other hole, but B alone fits the
  // last one, and moving it grows the first hole to 912 bytes.
  open(1616, true);
  allocOwned(0, 608 - kHeader, 0xA0);
  allocOwned(1, 304 - kHeader, 0xB0);
  allocOwned(2, 304 - kHeader, 0xC0);
  void* first = owners[0];
  void* before = owners[1];
  heap.free(first);
  void* big = heap.malloc(912 - kHeader);
  EXPECT_EQ(big, first);
  EXPECT_NE(owners[1], before);
  EXPECT_TRUE(holds(1, 304 - kHeader, 0xB0));
  EXPECT_TRUE(holds(2, 304 - kHeader, 0xC0));
}

TEST_F(CompactionTest, BlocksWithoutALiveOwnerNeverMove) {
  fragment();
  void* unowned[kBlocks];
  for (int i = 1; i < 2 * kBlocks; i += 2) {
    if (i % 4 != 1) continue;
    heap.setFragmentRelocPointer(owners[i], nullptr);
    unowned[i / 2] = owners[i];
  }
  void* stale = owners[3];
  void* replaced = heap.malloc(16);
  owners[3] = replaced;  // the owner field now holds another block
  heap.setFragmentRelocPointer(replaced, &owners[3]);

  void* big = heap.malloc(600);
  ASSERT_NE(big, nullptr);
  for (int i = 1; i < 2 * kBlocks; i += 4) {
    EXPECT_EQ(owners[i], unowned[i / 2]) << i;
    EXPECT_TRUE(holds(i, kBody, static_cast<unsigned char>(i))) << i;
  }
  auto* bytes = static_cast<unsigned char*>(stale);
  EXPECT_TRUE(std::all_of(bytes, bytes + kBody, [](unsigned char b) { return b == 3; }));
}

TEST_F(CompactionTest, FailsWithoutMovingWhenTheHeapCannotHoldTheRequest) {
  fragment();
  std::vector<void*> before = owners;
  testing::internal::CaptureStdout();
  EXPECT_EQ(heap.malloc(heap.heapSize() - heap.heapUsed()), nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(owners, before);
}

// Work that cannot fit must fail in bounded time: a full heap that compacted in vain does not
// move blocks all over again for every later request of that size.
TEST_F(CompactionTest, ARequestCompactionCouldNotPlaceFailsAtOnceUntilABlockIsFreed) {
  fragment();
  // Every other used block is pinned: moving the rest merges holes of 768 bytes at most.
  for (int i = 3; i < 2 * kBlocks; i += 4) heap.setFragmentRelocPointer(owners[i], nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(heap.malloc(1000), nullptr);
  std::vector<void*> afterFirst = owners;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(heap.malloc(1000), nullptr);
  EXPECT_EQ(heap.malloc(4000), nullptr);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(owners, afterFirst);
  EXPECT_NE(log.find("library heap full\ntotalFragmentSizeNeeded="), std::string::npos) << log;
  expectEveryBlockIntact();
  // Smaller requests still get room.
  void* small = heap.malloc(500);
  ASSERT_NE(small, nullptr);
  heap.free(small);
  testing::internal::CaptureStdout();
  heap.malloc(1000);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(owners, afterFirst);
  expectEveryBlockIntact();
}

TEST_F(HeapTest, AnObjectHeapThatFoundNoRoomNamesItself) {
  open(4096, false);
  while (heap.malloc(100)) {
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(heap.malloc(100), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("object heap full\n", 0), 0u);
}

TEST_F(CompactionTest, DebugSwitchMovesEveryOwnedBlockOnEveryAllocation) {
  fragment();
  std::vector<void*> before = owners;
  VMM::setCompactOnEveryAllocation(true);
  void* small = heap.malloc(8);
  VMM::setCompactOnEveryAllocation(false);
  ASSERT_NE(small, nullptr);
  expectEveryBlockIntact();
  for (int i = 1; i < 2 * kBlocks; i += 2) {
    ASSERT_NE(owners[i], before[i]) << i;
    // A raw pointer kept across the allocation no longer reads the block's contents; under
    // AddressSanitizer a place left free may not be read at all.
    unsigned char* old = static_cast<unsigned char*>(before[i]) + kBody - 1;
    if (poisoning::touchableBytes(old, 1) == 1) {
      EXPECT_NE(*old, i) << i;
    }
  }
}

// Holes 16 bytes larger than the owned block: a move into one would hand it the unsplit rest,
// and a block moved on every allocation would grow by such rests until the heap is full.
TEST_F(HeapTest, ABlockMovedOnEveryAllocationKeepsItsSize) {
  open(1 << 16, true);
  allocOwned(0, 224, 7);
  std::vector<void*> holes;
  for (int i = 0; i < 8; ++i) {
    holes.push_back(heap.malloc(240));
    ASSERT_NE(heap.malloc(16), nullptr);  // no owner: it stays between the holes
  }
  for (void* hole : holes) heap.free(hole);
  size_t size = heap.blockSize(owners[0]);
  uint32_t used = heap.heapUsed();
  VMM::setCompactOnEveryAllocation(true);
  for (int i = 0; i < 20; ++i) heap.free(heap.malloc(8));
  VMM::setCompactOnEveryAllocation(false);
  EXPECT_EQ(heap.blockSize(owners[0]), size);
  EXPECT_EQ(heap.heapUsed(), used);
  EXPECT_TRUE(holds(0, 224, 7));
}

TEST_F(HeapTest, OwnerOutsideTheHeapIsRefused) {
  open(4096, true);
  void* outside = nullptr;
  int local = 0;
  testing::internal::CaptureStdout();
  heap.setFragmentRelocPointer(&local, &outside);
  heap.setFragmentRelocPointer(const_cast<unsigned char*>(heap.base()), &outside);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log, "setFragmentRelocPointer\nsetFragmentRelocPointer\n");
}

TEST(LibraryHeap, KslMallocClearsAndKslFreeReturnsToTheRightHeap) {
  TestApplication app;
  VirtualMemoryManager* library = app.application()->libraryHeap;
  auto* block = static_cast<unsigned char*>(ksl_malloc(300));
  ASSERT_TRUE(library->contains(block));
  EXPECT_TRUE(std::all_of(block, block + 300, [](unsigned char b) { return b == 0; }));
  uint32_t used = library->heapUsed();
  ksl_free(block);
  EXPECT_LT(library->heapUsed(), used);

  // Larger than the library heap: the system allocator serves it.
  void* huge = ksl_malloc(Application::kLibraryHeapSize + 1);
  ASSERT_NE(huge, nullptr);
  EXPECT_FALSE(library->contains(huge));
  ksl_free(huge);

  // More than the device's whole address space (a size read from a damaged pack entry): refused.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ksl_malloc(size_t{1} << 31), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ksl_malloc returned null\n"), std::string::npos);

  testing::internal::CaptureStdout();
  ksl_free(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ksl_free null\nstacktrace:\n\n");
}

TEST(LibraryHeap, RegisteredBufferFollowsItsBlockThroughCompaction) {
  TestApplication app;
  struct Holder {
    uint16_t* chars;
  } holder{static_cast<uint16_t*>(ksl_malloc(64))};
  for (uint16_t i = 0; i < 32; ++i) holder.chars[i] = i;
  registerBufferOwner(&holder.chars);
  uint16_t* before = holder.chars;
  VirtualMemoryManager::setCompactOnEveryAllocation(true);
  void* other = ksl_malloc(16);
  VirtualMemoryManager::setCompactOnEveryAllocation(false);
  EXPECT_NE(holder.chars, before);
  for (uint16_t i = 0; i < 32; ++i) EXPECT_EQ(holder.chars[i], i);
  ksl_free(other);
  ksl_free(holder.chars);
}

}  // namespace
