#pragma once
// The one Runtime object of the program. Its memory figures are the two heaps': every object and
// every buffer the program holds lives in one of them.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/StaticClass.h"

class java_lang_Runtime : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_Runtime");

  java_lang_Runtime() : Object(kClassIndex) {}

  static java_lang_Runtime* getRuntime();

  // The bytes the object and library heaps have left, and their sizes.
  int64_t freeMemory();
  int64_t totalMemory();
};

struct java_lang_RuntimeStatics {
  static constexpr uint16_t kClassIndex = java_lang_Runtime::kClassIndex;
  java_lang_Runtime* instance;

  void roots(RootTable& table) { table.add(instance); }
  void clinit() { instance = newObject<java_lang_Runtime>(); }
};
