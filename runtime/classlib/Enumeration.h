#pragma once
// The walk over a collection's keys or values, reached with getInterface(kClassIndex).

#include <cstdint>

#include "runtime/ClassIdentities.h"

class Object;

class java_util_Enumeration {
 public:
  static constexpr int kClassIndex = classIndexOf("java_util_Enumeration");
  virtual bool hasMoreElements() = 0;
  // Raises java_util_NoSuchElementException (and answers null) when none is left.
  virtual Object* nextElement() = 0;

 protected:
  ~java_util_Enumeration() = default;
};
