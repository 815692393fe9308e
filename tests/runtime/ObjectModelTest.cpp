#include <gtest/gtest.h>

#include "runtime/Class.h"
#include "tests/support/TestApplication.h"

TEST(ClassTable, LooksUpRecordsByIndex) {
  TestApplication app;
  EXPECT_EQ(Class::forIndex(Object::kDestroyedIndex), nullptr);
  ASSERT_NE(Class::forIndex(114), nullptr);
  EXPECT_STREQ(Class::forIndex(114)->name, "Waypoint");
}
