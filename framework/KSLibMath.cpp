/*
 * Computes integer cosines, tangents and angles from a quarter-wave cosine table, and draws random
 * numbers from one shared generator. cos folds an angle into the table, tan divides two cosines,
 * and atan2 searches the tangents. atan2Fast reads a slope table that slopeAngle fills from atan2
 * once and keeps, so the cosine table must be in place before its first use.
 */
#include "framework/KSLibMath.h"

#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

namespace {
constexpr int32_t kQuarter = 64;
constexpr int32_t kHalf = 128;
constexpr int32_t kThreeQuarters = 192;
constexpr int32_t kTurn = 256;
constexpr int32_t kUnit = 256;
constexpr int32_t kInfiniteTangent = 0x7FFFFFFF;
}  // namespace

void KSLibMathStatics::clinit() {
  fixedOne = kUnit;
  angleFull = kTurn;
  angleQuarter = kQuarter;
  angleHalf = kHalf;
  angleThreeQuarters = kThreeQuarters;
  angleCircle = kTurn;
}

int32_t KSLibMath::cos(int32_t a) {
  IntArray* table = statics<KSLibMathStatics>().cosTable;
  if (!table || table->length < KSLibMathStatics::kCosCount) return 0;
  // Cosine is even, so the sign can go, and the mask wraps whole turns: 100 gives -table[28], 200
  // gives table[56] and -10 gives table[10].
  int32_t b = java::iabs(a) & (kTurn - 1);
  if (b <= kQuarter) return (*table)[b];
  if (b < kHalf) return java::ineg((*table)[kHalf - b]);
  if (b <= kThreeQuarters) return java::ineg((*table)[b - kHalf]);
  return (*table)[kTurn - b];
}

int32_t KSLibMath::tan(int32_t a) {
  int32_t c = cos(a);
  if (c == 0) return kInfiniteTangent;
  // cos(64 - a) is the sine of a; equal cosines, as at 32, give 256, a slope of one.
  return java::idiv(java::ishl(cos(java::isub(kQuarter, a)), 8), c);
}

int32_t KSLibMath::atanSearch(int32_t from, int32_t to, int32_t t) {
  for (int32_t i = from; i < to; i++)
    if (tan(i) <= t && t < tan(i + 1)) return i;
  if (from == kQuarter || to == kQuarter) return kQuarter;
  if (from == kThreeQuarters || to == kThreeQuarters) return kThreeQuarters;
  return 0;
}

int32_t KSLibMath::atan2(int32_t x, int32_t y) {
  if (x == 0) return y > 0 ? kQuarter : y < 0 ? kThreeQuarters : 0;
  if (y == 0) return x > 0 ? 0 : kHalf;
  // y must lie in -8388608..8388607 for the scaled product to fit 32 bits.
  int32_t t = java::idiv(java::imul(kUnit, y), x);
  if (x > 0) return y > 0 ? atanSearch(0, kQuarter, t) : atanSearch(kThreeQuarters, kTurn, t);
  return y > 0 ? atanSearch(kQuarter, kHalf, t) : atanSearch(kHalf, kThreeQuarters, t);
}

// The table entry of a slope index 0..256; without the table (no memory for it) the angle is
// searched instead.
int32_t KSLibMath::slopeAngle(int64_t index) {
  KSLibMathStatics& fields = statics<KSLibMathStatics>();
  if (!fields.atanTable) {
    fields.atanTable = newIntArray(KSLibMathStatics::kAtanCount);
    if (!fields.atanTable) return atan2(kUnit, static_cast<int32_t>(index));
    for (int32_t i = 0; i < KSLibMathStatics::kAtanCount; i++) (*fields.atanTable)[i] = atan2(kUnit, i);
  }
  return (*fields.atanTable)[static_cast<int32_t>(index)];
}

// The slopes are taken in 64 bits, so large vectors keep their index inside 0..256.
int32_t KSLibMath::atan2Fast(int32_t xi, int32_t yi) {
  int64_t x = xi, y = yi;
  if (x == 0) return y > 0 ? kQuarter : y < 0 ? kThreeQuarters : 0;
  // Each octant is folded to a slope of at most one: (3, 4) has x < y, so it takes 64 -
  // slopeAngle(192).
  if (x > 0 && y >= 0) return x >= y ? slopeAngle(kUnit * y / x) : kQuarter - slopeAngle(kUnit * x / y);
  if (x < 0 && y >= 0) return -x < y ? kQuarter + slopeAngle(kUnit * -x / y) : kHalf - slopeAngle(kUnit * y / -x);
  if (x < 0) return -x < -y ? kThreeQuarters - slopeAngle(kUnit * -x / -y) : kHalf + slopeAngle(kUnit * -y / -x);
  // A tiny negative y gives 256, not 0: (1000, -1) has slope index 0 and so a full turn.
  return x < -y ? kThreeQuarters + slopeAngle(kUnit * x / -y) : kTurn - slopeAngle(kUnit * -y / x);
}

int32_t KSLibMath::randomRange(int32_t min, int32_t max) {
  if (max == min) return max;
  java_util_Random* random = statics<KSLibMathStatics>().random;
  if (!random) return min;
  int32_t r = random->nextInt();
  // Min 5, max 8 and r = -7 give 5 + 7 mod 3 = 6; max itself is not reached.
  return java::iadd(min, java::irem(java::iabs(r), java::isub(max, min)));
}

void KSLibMath::setRandomSeed(int64_t seed) {
  KSLibMathStatics& fields = statics<KSLibMathStatics>();
  if (!fields.random) fields.random = newObject<java_util_Random>();
  if (fields.random) fields.random->setSeed(seed);
}
