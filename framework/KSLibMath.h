#pragma once
// The library's integer trigonometry and random numbers, class-wide operations of KSLib.
//
// Angles have 256 steps a turn: 0 along +x, 64 along +y (down), 128 along -x, 192 along -y.
// Cosines and tangents are in 1/256 units. The cosines of 0..64 come from a pack at boot.

#include <cstdint>

#include "runtime/StaticClass.h"

class IntArray;
class java_util_Random;

struct KSLibMathStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLib");
  static constexpr int kCosCount = 65;
  static constexpr int kAtanCount = 257;

  IntArray* cosTable;   // angles 0..64
  IntArray* atanTable;  // angle of the slope i/256, i = 0..256; built on first use
  int32_t fixedOne;
  int32_t angleFull, angleQuarter, angleHalf, angleThreeQuarters, angleCircle;
  java_util_Random* random;  // made by the first setRandomSeed

  void roots(RootTable& table) { table.add(cosTable, atanTable, random); }
  void clinit();
};

class KSLibMath {
 public:
  // No table (a missing or bad trigonometry pack) answers 0.
  static int32_t cos(int32_t a);
  // 0x7FFFFFFF where the cosine is 0.
  static int32_t tan(int32_t a);
  // The first i in from..to-1 with tan(i) <= t < tan(i + 1); otherwise 64 when from or to is 64,
  // else 192 when from or to is 192, else 0.
  static int32_t atanSearch(int32_t from, int32_t to, int32_t t);
  // The angle of (x, y), 0..255, by a search over the tangents.
  static int32_t atan2(int32_t x, int32_t y);
  // The angle of (x, y), 0..256, by the slope table.
  static int32_t atan2Fast(int32_t x, int32_t y);

  // min + (|r| mod (max - min)) for the next value r; max when max = min. With no generator yet,
  // min.
  static int32_t randomRange(int32_t min, int32_t max);
  static void setRandomSeed(int64_t seed);

 private:
  static int32_t slopeAngle(int64_t index);
};
