// Library-heap compaction under the real buffer owners: Strings, StringBuffers and arrays moved
// to make room still read their own contents.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Application.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/VirtualMemoryManager.h"
#include "tests/runtime/TextHelpers.h"
#include "tests/support/TestApplication.h"

namespace {

constexpr int kItems = 800;  // with their garbage they fill most of the 5 MB
constexpr int kUnits = 480;  // about 1 KB of characters each

std::string textOf(int i) {
  std::string text = "item " + std::to_string(i) + " ";
  text.resize(kUnits, static_cast<char>('a' + i % 26));
  return text;
}

std::u16string unitsOfText(int i) {
  std::string text = textOf(i);
  return std::u16string(text.begin(), text.end());
}

int32_t elementOf(int i, int j) { return i * 1000 + j; }

// Every library block of a live item sits between garbage blocks of the same size; after the
// collection the heap is a sieve of 1 KB holes with no room for a 1 MB array.
[[gnu::noinline]] ObjectArray* makeSieve() {
  ObjectArray* items = newObjectArray(0, 3 * kItems);
  for (int i = 0; i < kItems; ++i) {
    (*items)[3 * i] = String::create(textOf(i).c_str());
    newIntArray(kUnits / 2);
    (*items)[3 * i + 1] = newObject<StringBuffer>(static_cast<String*>((*items)[3 * i]));
    newIntArray(kUnits / 2);
    IntArray* numbers = newIntArray(kUnits / 2);
    for (int j = 0; j < kUnits / 2; ++j) (*numbers)[j] = elementOf(i, j);
    (*items)[3 * i + 2] = numbers;
    newIntArray(kUnits / 2);
  }
  return items;
}

TEST(LibraryHeapCompaction, MovedStringsBuffersAndArraysKeepTheirContents) {
  TestApplication app;
  VirtualMemoryManager* heap = app.application()->libraryHeap;
  ObjectArray* items = makeSieve();
  app.application()->objectManager->gc(1);
  std::vector<const void*> before;
  for (int i = 0; i < kItems; ++i) {
    before.push_back(static_cast<String*>((*items)[3 * i])->chars);
    before.push_back(static_cast<StringBuffer*>((*items)[3 * i + 1])->buffer);
    before.push_back(static_cast<IntArray*>((*items)[3 * i + 2])->buffer);
  }

  // The new array is the newest object while its buffer's request collects and compacts.
  IntArray* big = newIntArray(256 * 1024);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(big->buffer, nullptr);
  EXPECT_TRUE(heap->contains(big->buffer));
  EXPECT_TRUE(heap->isConsistent());

  int moved = 0;
  for (int i = 0; i < kItems; ++i) {
    auto* text = static_cast<String*>((*items)[3 * i]);
    auto* buffer = static_cast<StringBuffer*>((*items)[3 * i + 1]);
    auto* numbers = static_cast<IntArray*>((*items)[3 * i + 2]);
    ASSERT_EQ(unitsOf(text), unitsOfText(i)) << i;
    ASSERT_EQ(unitsOf(buffer), unitsOfText(i)) << i;
    for (int j = 0; j < kUnits / 2; ++j) ASSERT_EQ((*numbers)[j], elementOf(i, j)) << i << " " << j;
    const void* const* was = &before[3 * static_cast<size_t>(i)];
    moved += (text->chars != was[0]) + (buffer->buffer != was[1]) + (numbers->buffer != was[2]);
  }
  EXPECT_GT(moved, 0);
}

}  // namespace
