/*
 * Exercises the garbage collector with small Node and Blob objects whose destructors count how
 * many have been freed. A test builds a graph, collects through the fixture, then compares the
 * counters and the object manager's list with what should have survived. The collector also takes
 * addresses found on the stack as references, so nodes that must die are made in noinline helpers,
 * and collect() clears the dead stack first. The counters are shared by the whole file: SetUp
 * zeroes them, and loops inside a test reset them between rounds.
 */
#include "runtime/ObjectManager.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/Application.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/Memory.h"
#include "runtime/Object.h"
#include "runtime/StaticClass.h"
#include "runtime/String.h"
#include "runtime/VirtualMemoryManager.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/DeadStack.h"
#include "tests/support/TestApplication.h"

namespace {

// Any class index serves for test objects: each test's application starts with a clean table.
constexpr uint16_t kNodeClass = 114;
constexpr uint16_t kBlobClass = 113;

int destroyedNodes = 0;
int destroyedBlobs = 0;
// Top of the application's method-name stack at the moment the latest Node was destroyed, or empty
// if no method was on it. It tells a test from where the destructor ran.
std::string collectorFrame;

struct Node : Object {
  explicit Node(int32_t payload = 0) : Object(kNodeClass), payload(payload) {
    // Registers both links under the object's class, so that the collector can follow them from
    // one node to the next.
    Class::registerRefFields(this, {&next, &other});
  }
  ~Node() override {
    ++destroyedNodes;
    Application* app = getApplication();
    // methodDepth is a count, so the newest name sits at methodDepth - 1; at depth 0 there is no
    // entry to read.
    collectorFrame = app->methodDepth ? app->methodNames[app->methodDepth - 1] : "";
  }
  Node* next = nullptr;
  Node* other = nullptr;
  int32_t payload;
};

// Big enough that a few dozen fill the object heap.
struct Blob : Object {
  Blob() : Object(kBlobClass) {}
  ~Blob() override { ++destroyedBlobs; }
  unsigned char bytes[60000];
};

// Class-wide storage filed under Node's class index. roots() offers held to the root table, so a
// node stored there stays alive until a test sets the field to null.
struct CollectorTestStatics {
  static constexpr uint16_t kClassIndex = kNodeClass;
  Object* held;
  void roots(RootTable& table) { table.add(held); }
};

class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    destroyedNodes = destroyedBlobs = 0;
    collectorFrame.clear();
  }
  ObjectManager* om() const { return app.application()->objectManager; }
  // An address left behind by a call that has returned would still look like a reference and keep
  // an object that the test expects to lose, so the dead stack is cleared before the collection
  // starts.
  void collect(int mode) {
    clearDeadStack();
    om()->gc(mode);
  }

  // gtest builds a new fixture object per test, so no objects, roots or class records carry over
  // from one test to the next.
  TestApplication app;
};

TEST_F(CollectorTest, LocalVariableSurvivesACollectionInsideAnAllocation) {
  Node* local = newObject<Node>(42);
  local->next = newObject<Node>(43);
  // The blobs are dropped as soon as they are made, so filling the heap forces a collection from
  // inside newObject while local is held by this frame alone. The loop ends at the first freed
  // blob; the bound of 200 blobs, 12,000,000 bytes of payload, stops it if none is ever freed.
  for (int i = 0; i < 200 && destroyedBlobs == 0; ++i) ASSERT_NE(newObject<Blob>(), nullptr);
  EXPECT_GT(destroyedBlobs, 0);
  EXPECT_EQ(destroyedNodes, 0);
  EXPECT_EQ(local->classIndex, kNodeClass);
  EXPECT_EQ(local->payload, 42);
  EXPECT_EQ(local->next->payload, 43);
}

// Out of line, so that the Node pointer lives in a frame that is gone when the collection runs.
// What comes back is the address of payload, which lies inside the node and not at its start.
[[gnu::noinline]] uintptr_t interiorOfNewNode() {
  Node* node = newObject<Node>(7);
  return reinterpret_cast<uintptr_t>(&node->payload);
}

TEST_F(CollectorTest, InteriorAddressOnTheStackKeepsItsObject) {
  // volatile makes the compiler really keep the address in memory and really carry out the later
  // store of 0. Without it the variable could live elsewhere or the store could be dropped, and
  // neither half of the test would mean anything.
  volatile uintptr_t interior = interiorOfNewNode();
  collect(1);
  EXPECT_EQ(destroyedNodes, 0);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(interior), 7);
  interior = 0;
  collect(1);
  EXPECT_EQ(destroyedNodes, 1);
}

// A chain of `length` links held by the root table, with a leaf beside every link.
[[gnu::noinline]] void makeRootedChain(int length) {
  Node* head = newObject<Node>(0);
  statics<CollectorTestStatics>().held = head;
  // length is decremented before it is tested, so 3 adds two links with payloads 2 and 1, and
  // leaves -2 and -1 beside them. With the head that makes 2 * 3 - 1 = 5 nodes; a length of 1
  // leaves the head alone.
  for (Node* tail = head; --length > 0; tail = tail->next) {
    tail->next = newObject<Node>(length);
    tail->other = newObject<Node>(-length);
  }
}

TEST_F(CollectorTest, ChainsDeeperThanTheMarkStackAreMarkedWhole) {
  collect(1);  // start-up leaves the string pool's temporaries behind
  // 499, 500 and 501 step across a boundary and 5000 goes ten times past it. A chain must be kept
  // whole while the root holds it and freed whole afterwards: for 500 that is 500 links and 499
  // leaves, 999 nodes.
  for (int length : {1, 499, 500, 501, 5000}) {
    makeRootedChain(length);
    size_t listed = om()->objectCount();
    collect(1);
    EXPECT_EQ(destroyedNodes, 0) << length;
    EXPECT_EQ(om()->objectCount(), listed) << length;
    statics<CollectorTestStatics>().held = nullptr;
    collect(1);
    EXPECT_EQ(destroyedNodes, 2 * length - 1) << length;
    destroyedNodes = 0;
  }
}

// The two nodes point at each other and nothing else points at them, so counting references would
// never free them; they go because no root leads there.
[[gnu::noinline]] void makeCycle() {
  Node* a = newObject<Node>(1);
  a->next = newObject<Node>(2);
  a->next->next = a;
}

TEST_F(CollectorTest, CycleHeldByNothingIsFreedDuringTheCollection) {
  // The class initialisers' objects stay, held by class-wide fields.
  collect(1);
  size_t initialised = om()->objectCount();
  makeCycle();
  collect(1);
  EXPECT_EQ(destroyedNodes, 2);
  EXPECT_EQ(om()->objectCount(), initialised);
  // The nodes were destroyed while the collector's own name was on the method stack, and the depth
  // of 0 below shows that the name was taken off again.
  EXPECT_EQ(collectorFrame, "ObjectManager::gc()");
  EXPECT_EQ(app.application()->methodDepth, 0);
}

// Each root kind, holding one node: it survives, and dies once the root lets go.
using RootField = void** (*)(Application*);
// field maps the application to the address of one root, viewed as void**, so that a single loop
// can fill and clear roots of different types. The name labels a failure.
struct RootCase {
  const char* name;
  RootField field;
};

// Writes the new address straight from this frame into the root, so that the test's own frame
// holds no second reference that could hide a missing root.
[[gnu::noinline]] void storeNewNode(void** field) { *field = newObject<Node>(5); }
// Reads the node in a frame of its own, so the test's frame keeps no copy of its address.
[[gnu::noinline]] int32_t payloadOf(void** field) { return static_cast<Node*>(*field)->payload; }

TEST_F(CollectorTest, EveryKindOfRootKeepsItsObject) {
  const RootCase cases[] = {
      {"root table", [](Application*) { return reinterpret_cast<void**>(&statics<CollectorTestStatics>().held); }},
      {"string pool", [](Application* a) { return reinterpret_cast<void**>(&a->staticClass->stringPool()); }},
      {"midlet", [](Application* a) { return reinterpret_cast<void**>(&a->midlet); }},
      {"displayable", [](Application* a) { return reinterpret_cast<void**>(&a->currentDisplayable); }},
      {"screen image", [](Application* a) { return reinterpret_cast<void**>(&a->screenImage); }},
      {"screen graphics", [](Application* a) { return reinterpret_cast<void**>(&a->screenGraphics); }},
      {"scratch buffer", [](Application* a) { return reinterpret_cast<void**>(&a->scratchBuffer); }},
      {"pending exception", [](Application* a) { return reinterpret_cast<void**>(&a->pendingException); }},
  };
  for (const RootCase& c : cases) {
    void** field = c.field(app.application());
    storeNewNode(field);
    collect(1);
    EXPECT_EQ(destroyedNodes, 0) << c.name;
    EXPECT_EQ(payloadOf(field), 5) << c.name;
    *field = nullptr;
    collect(1);
    EXPECT_EQ(destroyedNodes, 1) << c.name;
    // Back to zero, so that the next kind of root again expects exactly one freed node.
    destroyedNodes = 0;
  }
}

TEST_F(CollectorTest, FreeAllFreesReachableAndPermanentObjects) {
  Node* reachable = newObject<Node>(1);
  statics<CollectorTestStatics>().held = reachable;
  // Setting collectable to 0 makes this the permanent object. Nothing refers to it, while the
  // other node is held by a root; kFreeAll has to take both.
  newObject<Node>(2)->collectable = 0;
  collect(ObjectManager::kFreeAll);
  // The root still holds the address of a node that has just been freed, so it is cleared before
  // anything can follow it.
  statics<CollectorTestStatics>().held = nullptr;
  EXPECT_EQ(destroyedNodes, 2);
  EXPECT_EQ(om()->objectCount(), 0u);
}

[[gnu::noinline]] void makeUnreferencedNode() { newObject<Node>(3); }

TEST_F(CollectorTest, KeepNewestSparesTheLastListedObject) {
  makeUnreferencedNode();
  // The new node is the last one listed, so kHeapFull spares it although nothing refers to it. The
  // same node goes in the next collection, which runs in mode 1.
  collect(ObjectManager::kHeapFull);
  EXPECT_EQ(destroyedNodes, 0);
  collect(1);
  EXPECT_EQ(destroyedNodes, 1);
}

TEST_F(CollectorTest, ListDoublesKeepingItsOrder) {
  // Start-up has already grown the list past its first 512 entries.
  size_t capacity = om()->listCapacity();
  ASSERT_GE(capacity, ObjectManager::kFirstListCapacity);
  std::vector<Object*> made;
  // The objects already listed are copied first, so that the final comparison covers the order of
  // the old entries as well as the new ones.
  for (size_t i = 0; i < om()->objectCount(); ++i) made.push_back(om()->objectAt(i));
  while (made.size() < capacity) made.push_back(newObject<Node>());
  EXPECT_EQ(om()->listCapacity(), capacity);
  made.push_back(newObject<Node>());
  // Up to here the list was exactly full; one object more doubles it, and the loop below shows
  // that the entries kept their places in the larger list.
  EXPECT_EQ(om()->listCapacity(), 2 * capacity);
  ASSERT_EQ(om()->objectCount(), made.size());
  for (size_t i = 0; i < made.size(); ++i) ASSERT_EQ(om()->objectAt(i), made[i]) << i;
}

TEST_F(CollectorTest, ExhaustedObjectHeapAnswersNullWithItsLogLine) {
  testing::internal::CaptureStdout();
  // The request is 16 bytes larger than the whole object heap, so no collection can make room for
  // it.
  EXPECT_EQ(om()->alloc(Application::kObjectHeapSize + 16, ObjectManager::kObjectHeap), nullptr);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Malloc failed\nstacktrace:\n\nMalloc returned null\nstacktrace:\n"), std::string::npos) << log;
}

// The address comes back complemented, so no word of the stack holds it.
[[gnu::noinline]] uintptr_t hiddenNewNode() { return ~reinterpret_cast<uintptr_t>(newObject<Node>(3)); }

// Throws an IOException whose only reference is the pending-exception field; answers its
// address complemented.
[[gnu::noinline]] uintptr_t throwHiddenException() {
  throwNew(ExceptionClass::kIO, String::create("lost?"));
  return ~reinterpret_cast<uintptr_t>(getPendingException());
}

TEST_F(CollectorTest, APendingExceptionSurvivesEveryCollectionUntilCaught) {
  for (int mode : {0, 1, 5, ObjectManager::kHeapFull}) {
    uintptr_t hidden = throwHiddenException();
    collect(mode);
    newObject<Node>();  // whatever might take a freed block's place
    java_lang_Throwable* caught = catchException(ExceptionClass::kException);
    // Both sides are complements, so they are equal exactly when the caught object lies at the
    // address where it was thrown.
    ASSERT_EQ(~reinterpret_cast<uintptr_t>(caught), hidden) << mode;
    EXPECT_EQ(caught->classIndex, ExceptionClass::kIO) << mode;
    EXPECT_EQ(unitsOf(caught->message), u"lost?") << mode;
  }
}

// Which words of a scanned range keep which object.
TEST_F(CollectorTest, ScanTakesAnyAddressInsideALiveObject) {
  VirtualMemoryManager* heap = app.application()->objectHeap;
  Node* b = newObject<Node>(2);
  statics<CollectorTestStatics>().held = b;
  // This node dies in the next collection while b is held by the root, which leaves an address in
  // the heap whose object is gone.
  uintptr_t hidden = hiddenNewNode();
  collect(1);
  ASSERT_EQ(destroyedNodes, 1);
  const void* goneAddress = reinterpret_cast<const void*>(~hidden);
  const unsigned char* start = reinterpret_cast<const unsigned char*>(b);
  void* buffer = ksl_malloc(64);

  // A block covers its start up to, but not including, start + blockSize: the last byte still
  // keeps b, and the address after it does not.
  struct Case {
    const char* name;
    const void* word;
    bool keeps;
  } cases[] = {
      {"start", start, true},
      {"interior", start + 12, true},
      {"unaligned interior", start + 3, true},
      {"last byte", start + heap->blockSize(b) - 1, true},
      {"past the block", start + heap->blockSize(b), false},
      {"freed object", goneAddress, false},
      {"library buffer", buffer, false},
      {"small number", reinterpret_cast<const void*>(uintptr_t{12}), false},
  };
  for (const Case& c : cases) {
    std::vector<const void*> words = {c.word};
    // Cleared for each case, because a mark left by an earlier word would make a later one look as
    // if it had kept b.
    b->marked = 0;
    om()->scanRange(words.data(), words.data() + words.size());
    EXPECT_EQ(b->marked, c.keeps ? 1 : 0) << c.name;
  }
  ksl_free(buffer);
  statics<CollectorTestStatics>().held = nullptr;
}

// The start index must agree with a plain search of the list for every address of the heap.
TEST_F(CollectorTest, FindObjectAgreesWithALinearSearch) {
  // A fixed seed gives the same sizes on every run, so a failure can be repeated.
  std::mt19937 random(1);
  std::vector<Object*> made;
  for (int i = 0; i < 300; ++i) {
    // Sizes run from sizeof(Object) to 2999 bytes more, so a block is large enough for the Object
    // built in it but mostly longer. Addresses beyond the C++ object yet inside the block must
    // still find it.
    size_t size = sizeof(Object) + random() % 3000;
    made.push_back(::new (om()->alloc(size, ObjectManager::kObjectHeap)) Object());
  }
  VirtualMemoryManager* heap = app.application()->objectHeap;
  // The reference answer: the object whose block contains the address, or null when the address
  // falls in no listed block.
  auto linear = [&](const unsigned char* address) -> Object* {
    for (size_t i = 0; i < om()->objectCount(); ++i) {
      auto* start = reinterpret_cast<const unsigned char*>(om()->objectAt(i));
      if (address >= start && address < start + heap->blockSize(start)) return om()->objectAt(i);
    }
    return nullptr;
  };
  // Goes 4096 bytes past the used part of the heap, so that addresses behind the last object are
  // compared too.
  const unsigned char* end = heap->base() + heap->heapUsed() + 4096;
  for (const unsigned char* at = heap->base(); at < end; at += 8) ASSERT_EQ(om()->findObject(at), linear(at)) << (at - heap->base());
}

}  // namespace
