#pragma once
// The boolean wrapper and its two shared instances.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/StaticClass.h"

class java_lang_Boolean : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_Boolean");

  explicit java_lang_Boolean(uint8_t value) : Object(kClassIndex), value(value) {}

  // The shared TRUE or FALSE.
  static java_lang_Boolean* valueOf(bool value);

  // True for another Boolean of the same value byte.
  bool equals(Object* other) override;
  // String-pool entry 251 for true, 252 for false.
  String* toString() override;
  int32_t hashCode() override { return value ? 1 : 0; }

  uint8_t value;  // 0 or 1
};

struct java_lang_BooleanStatics {
  static constexpr uint16_t kClassIndex = java_lang_Boolean::kClassIndex;
  java_lang_Boolean* trueValue;
  java_lang_Boolean* falseValue;

  void roots(RootTable& table) { table.add(trueValue, falseValue); }
  void clinit();
};
