#pragma once
// The 48-bit linear congruential generator of the class library: a given seed yields the
// same sequence as the CLDC generator.

#include <cstdint>

#include "runtime/Object.h"

class java_util_Random : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("java_util_Random");

  java_util_Random() : Object(kClassIndex) {}

  // The 48-bit seed becomes (seed XOR 0x5DEECE66D) mod 2^48.
  void setSeed(int64_t seed);
  int32_t nextInt();

  uint32_t seedLow = 0;   // bits 0..31 of the seed
  uint32_t seedHigh = 0;  // bits 32..47
};
