/*
 * Steps a 48-bit state, kept as two halves, and answers with its top 32 bits.
 */
#include "runtime/classlib/Random.h"

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kSeedMask = (1ULL << 48) - 1;
}  // namespace

void java_util_Random::setSeed(int64_t seed) {
  auto s = static_cast<uint64_t>(seed);
  seedLow = static_cast<uint32_t>(s) ^ static_cast<uint32_t>(kMultiplier);
  seedHigh = (static_cast<uint32_t>(s >> 32) ^ static_cast<uint32_t>(kMultiplier >> 32)) & 0xFFFF;
}

int32_t java_util_Random::nextInt() {
  uint64_t s = uint64_t{seedHigh} << 32 | seedLow;
  // Unsigned overflow wraps at 2^64, which leaves the low 48 bits kept by the mask correct.
  s = (s * kMultiplier + 0xB) & kSeedMask;
  seedLow = static_cast<uint32_t>(s);
  seedHigh = static_cast<uint32_t>(s >> 32);
  return static_cast<int32_t>(static_cast<uint32_t>(s >> 16));
}
