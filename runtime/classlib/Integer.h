#pragma once
// The int wrapper.

#include <cstdint>

#include "runtime/Object.h"

class java_lang_Integer : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_lang_Integer");

  explicit java_lang_Integer(int32_t value) : Object(kClassIndex), value(value) {}

  // The decimal text, '-' first for negatives.
  static String* toString(int32_t value);

  // True for another Integer of the same value.
  bool equals(Object* other) override;
  String* toString() override { return toString(value); }
  int32_t hashCode() override { return value; }
  virtual int32_t intValue() { return value; }

  int32_t value;
};
