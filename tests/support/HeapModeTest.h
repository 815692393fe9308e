#pragma once
// A fixture that runs each test of a suite twice on a fresh application: once on the ordinary
// heaps and once compacting the library heap before every allocation, which moves every owned
// buffer and poisons its old place, so code that keeps a buffer address across an allocation
// fails there.
//
//   HEAP_MODE_SUITE(StringTest);
//   TEST_P(StringTest, Hash) { ... }

#include <gtest/gtest.h>

#include <string>

#include "runtime/VirtualMemoryManager.h"
#include "tests/support/TestApplication.h"

class HeapModeTest : public testing::TestWithParam<bool> {
 public:
  static std::string modeName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Compacting" : "Fixed";
  }

 protected:
  HeapModeTest() : compacting_(GetParam()) {}

 private:
  struct Mode {
    explicit Mode(bool on) { VirtualMemoryManager::setCompactOnEveryAllocation(on); }
    ~Mode() { VirtualMemoryManager::setCompactOnEveryAllocation(false); }
  };
  Mode compacting_;

 protected:
  TestApplication app;
};

#define HEAP_MODE_SUITE(Suite)                 \
  class Suite : public HeapModeTest {};        \
  INSTANTIATE_TEST_SUITE_P(Heaps, Suite, testing::Bool(), HeapModeTest::modeName)
