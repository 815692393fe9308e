#pragma once
// The interfaces the program implements. An implementing class derives from the interface too;
// getInterface(index) answers the interface subobject, and a C++ cast steps back to the object.

#include "runtime/ClassIdentities.h"

class java_lang_Runnable {
 public:
  static constexpr int kClassIndex = classIndexOf("java_lang_Runnable");
  virtual void run() = 0;

 protected:
  ~java_lang_Runnable() = default;
};
