#pragma once
// Java's integer arithmetic without C++'s undefined behaviour: + - * and negation wrap around,
// shifts use the low 5 (int) or 6 (long) bits of the count, abs(MIN) is MIN, MIN / -1 is MIN,
// and a zero divisor raises a pending java_lang_ArithmeticException ("/ by zero") and answers 0,
// which the caller's next exception check sees. Float to integer conversions saturate, NaN gives 0.

#include <cstdint>
#include <limits>

namespace java {

// Raises the pending ArithmeticException with its log line; answers 0.
int32_t divideByZero();

inline int32_t iadd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t isub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t imul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t ineg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int32_t iabs(int32_t a) { return a < 0 ? ineg(a) : a; }
inline int32_t ishl(int32_t a, int32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(a) << (n & 31)); }
inline int32_t ishr(int32_t a, int32_t n) { return a >> (n & 31); }
inline int32_t iushr(int32_t a, int32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(a) >> (n & 31)); }

inline int32_t idiv(int32_t a, int32_t b) {
  if (b == 0) return divideByZero();
  return b == -1 ? ineg(a) : a / b;
}

inline int32_t irem(int32_t a, int32_t b) {
  if (b == 0) return divideByZero();
  return b == -1 ? 0 : a % b;
}

inline int64_t ladd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t lsub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t lmul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
inline int64_t lneg(int64_t a) { return static_cast<int64_t>(uint64_t{0} - static_cast<uint64_t>(a)); }
inline int64_t labs(int64_t a) { return a < 0 ? lneg(a) : a; }
inline int64_t lshl(int64_t a, int32_t n) { return static_cast<int64_t>(static_cast<uint64_t>(a) << (n & 63)); }
inline int64_t lshr(int64_t a, int32_t n) { return a >> (n & 63); }
inline int64_t lushr(int64_t a, int32_t n) { return static_cast<int64_t>(static_cast<uint64_t>(a) >> (n & 63)); }

inline int64_t ldiv(int64_t a, int64_t b) {
  if (b == 0) return divideByZero();
  return b == -1 ? lneg(a) : a / b;
}

inline int64_t lrem(int64_t a, int64_t b) {
  if (b == 0) return divideByZero();
  return b == -1 ? 0 : a % b;
}

// The narrowing conversions keep the low bits.
inline int8_t i2b(int32_t a) { return static_cast<int8_t>(a); }
inline int16_t i2s(int32_t a) { return static_cast<int16_t>(a); }
inline uint16_t i2c(int32_t a) { return static_cast<uint16_t>(a); }
inline int32_t l2i(int64_t a) { return static_cast<int32_t>(a); }

template <class Int, class Float>
Int floatToInt(Float f) {
  if (f != f) return 0;
  if (f <= static_cast<Float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (f >= static_cast<Float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(f);
}

inline int32_t f2i(float f) { return floatToInt<int32_t>(f); }
inline int32_t d2i(double d) { return floatToInt<int32_t>(d); }
inline int64_t f2l(float f) { return floatToInt<int64_t>(f); }
inline int64_t d2l(double d) { return floatToInt<int64_t>(d); }

}  // namespace java
