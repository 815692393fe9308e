/*
 * Checks the fixed-point and angle arithmetic of KSLibMath, where 256 is both 1.0 and a full turn.
 * The cosine table and the random generator live in KSLibMathStatics, so a test loads the cosines
 * or sets a seed before it calls what depends on them. Some tests leave that step out on purpose,
 * to pin the answers given without a table or generator. Expected values come from the table
 * datatool generates, from symmetry, or from fixed sequences of the seeded generator.
 */
#include "framework/KSLibMath.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/KSLibPack.h"
#include "runtime/Array.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/Random.h"
#include "tests/framework/PackTestSupport.h"
#include "tools/datatool/TrigonometryPack.h"

namespace {

class KSLibMathTest : public ::testing::Test {
 protected:
  // The cosines as the game loads them at boot: entry 0 of the trigonometry pack.
  void loadCosines() {
    installArchive(app, {{"trig.pak", *datatool::trigonometryPack()}});
    KSLibPack::packOpen(stringOf("/trig.pak"));
    statics<KSLibMathStatics>().cosTable = static_cast<IntArray*>(KSLibPack::packReadArray(0));
    KSLibPack::packClose();
    // A fatal assertion leaves just this helper; the test that called it still runs on.
    ASSERT_NE(statics<KSLibMathStatics>().cosTable, nullptr);
  }

  // Puts a table straight into the statics without a pack, so that a test can choose a length the
  // real data does not have.
  void setCosines(const std::vector<int32_t>& values) {
    IntArray* table = newIntArray(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); i++) (*table)[static_cast<int32_t>(i)] = values[i];
    statics<KSLibMathStatics>().cosTable = table;
  }

  TestApplication app;
};

TEST_F(KSLibMathTest, TheSampleDataCarriesTheCosines) {
  // No archive is installed first: the path from the string pool has to lead to data the
  // application already has.
  KSLibPack::packOpen(StringPool::get(StringPoolIndex::kStrTrigPack));
  auto* table = static_cast<IntArray*>(KSLibPack::packReadArray(0));
  ASSERT_NE(table, nullptr);
  std::vector<int32_t> values(table->elements(), table->elements() + table->length);
  EXPECT_EQ(values, datatool::cosineTable());
  EXPECT_NE(KSLibPack::packReadArray(1), nullptr);
}

TEST_F(KSLibMathTest, CosineFollowsTheQuarterTableRoundTheCircle) {
  loadCosines();
  const std::vector<int32_t> table = datatool::cosineTable();
  ASSERT_EQ(table[0], 256);
  ASSERT_EQ(table[64], 0);
  struct Case {
    int32_t angle, expected;
  };
  // Angles wrap at 256 and mirror into the quarter 0..64. 100 lies 28 before the half turn, hence
  // -table[28]; 224 lies 32 before the full turn, hence table[32]. INT_MIN is a multiple of 256
  // and acts as 0, while INT_MAX is one short of a multiple and acts as -1.
  const Case cases[] = {
      {0, 256}, {64, 0}, {128, -256}, {192, 0}, {256, 256}, {32, table[32]}, {100, -table[28]},
      {160, -table[32]}, {224, table[32]}, {-32, table[32]}, {-100, -table[28]}, {512 + 32, table[32]},
      {INT_MIN, 256}, {INT_MAX, table[1]},
  };
  for (const Case& c : cases) EXPECT_EQ(KSLibMath::cos(c.angle), c.expected) << c.angle;
}

TEST_F(KSLibMathTest, WithoutATableAngleOperationsAnswerWithoutReadingOne) {
  EXPECT_EQ(KSLibMath::cos(10), 0);
  // Three cosines do not reach index 10, so the answer is the same as with no table. That 0 is
  // also the divisor of the tangent, which then gives its largest value.
  setCosines({1, 2, 3});
  EXPECT_EQ(KSLibMath::cos(10), 0);
  EXPECT_EQ(KSLibMath::tan(10), 0x7FFFFFFF);
}

TEST_F(KSLibMathTest, TangentIsSineOverCosineInFixedPoint) {
  loadCosines();
  EXPECT_EQ(KSLibMath::tan(0), 0);
  EXPECT_EQ(KSLibMath::tan(64), 0x7FFFFFFF);
  EXPECT_EQ(KSLibMath::tan(32), 256);
  EXPECT_EQ(KSLibMath::tan(-32), -256);
  // The sine of 16 is the cosine of 64 - 16 = 48; the shift by 8 keeps the quotient in units of
  // 1/256.
  EXPECT_EQ(KSLibMath::tan(16), (KSLibMath::cos(48) << 8) / KSLibMath::cos(16));
}

TEST_F(KSLibMathTest, Atan2FindsTheQuadrantAndSearchesTheTangents) {
  loadCosines();
  struct Case {
    int32_t x, y, expected;
  };
  const Case cases[] = {
      {5, 0, 0},      {0, 5, 64},      {-5, 0, 128},   {0, -5, 192},  {0, 0, 0},     {10, 10, 32},
      {-10, 10, 96},  {-10, -10, 160}, {10, -10, 224}, {100, 1, 0},   {1, 1000, 63}, {-1000, 5, 127},
      {-1, -1000, 191}, {1000, -5, 255},
      // A slope of exactly 0 matches no tangent pair of the half-open search: its fallback.
      {-1000, 1, 64},  {1000, -1, 192},
  };
  for (const Case& c : cases) EXPECT_EQ(KSLibMath::atan2(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(KSLibMathTest, AtanSearchFallsBackByTheRangeEnds) {
  loadCosines();
  // Equal ends leave no pair of neighbouring tangents to compare. In the last call no tangent can
  // exceed INT_MAX, so no pair encloses the slope either.
  EXPECT_EQ(KSLibMath::atanSearch(0, 0, 5), 0);
  EXPECT_EQ(KSLibMath::atanSearch(64, 64, 5), 64);
  EXPECT_EQ(KSLibMath::atanSearch(100, 192, INT_MAX), 192);
}

TEST_F(KSLibMathTest, Atan2FastAgreesWithTheSearchAndStaysInItsTable) {
  loadCosines();
  EXPECT_EQ(KSLibMath::atan2Fast(10, 10), 32);
  EXPECT_EQ(KSLibMath::atan2Fast(0, -3), 192);
  EXPECT_EQ(KSLibMath::atan2Fast(-3, 0), 128);
  // Just below the positive x axis the result is 256, not 0, so the range has 257 values. A caller
  // that needs 0..255 has to mask it, as the loop below does.
  EXPECT_EQ(KSLibMath::atan2Fast(100, -1), 256);
  ASSERT_NE(statics<KSLibMathStatics>().atanTable, nullptr);
  EXPECT_EQ(statics<KSLibMathStatics>().atanTable->length, 257);
  // The steps cover all four quadrants and, with y = 0, the horizontal axis; x steps over 0 (-5,
  // then 2).
  for (int32_t x = -40; x <= 40; x += 7) {
    for (int32_t y = -40; y <= 40; y += 5) {
      int32_t fast = KSLibMath::atan2Fast(x, y) & 255;
      int32_t searched = KSLibMath::atan2(x, y);
      int32_t diff = (fast - searched + 128) % 256 - 128;
      EXPECT_LE(std::abs(diff), 1) << x << ", " << y;
    }
  }
  // Shifting or negating these in 32 bits would overflow, and INT_MIN has no positive counterpart.
  // Here just the range of the angle is checked.
  const int32_t huge[][2] = {{INT_MAX, INT_MAX - 1}, {INT_MIN, 1 << 30}, {1, INT_MIN}, {INT_MIN, INT_MIN}};
  for (const auto& v : huge) {
    int32_t angle = KSLibMath::atan2Fast(v[0], v[1]);
    EXPECT_GE(angle, 0);
    EXPECT_LE(angle, 256);
  }
  // A ratio just under 1 rounds down to 31, one step short of the diagonal. The equal negative
  // pair is exactly on it: 128 + 32 = 160.
  EXPECT_EQ(KSLibMath::atan2Fast(1 << 30, (1 << 30) - 1), 31);
  EXPECT_EQ(KSLibMath::atan2Fast(-(1 << 30), -(1 << 30)), 160);
}

TEST_F(KSLibMathTest, RandomRangeDrawsFromTheSeededGenerator) {
  struct Case {
    int64_t seed;
    int32_t min, max;
    std::vector<int32_t> expected;
  };
  // The first two cases share a seed and a span of 10, so the second is the first moved down by 5:
  // 5, 7, 9 become 0, 2, 4.
  const Case cases[] = {
      {42, 0, 10, {5, 7, 9, 8, 0}},
      {42, -5, 5, {0, 2, 4, 3, -5}},
      {7, 100, 1000, {323, 568, 326, 289}},
  };
  for (const Case& c : cases) {
    KSLibMath::setRandomSeed(c.seed);
    std::vector<int32_t> drawn;
    for (size_t i = 0; i < c.expected.size(); i++) drawn.push_back(KSLibMath::randomRange(c.min, c.max));
    EXPECT_EQ(drawn, c.expected) << c.seed;
  }
}

TEST_F(KSLibMathTest, RandomRangeOfOneValue) {
  KSLibMath::setRandomSeed(42);
  EXPECT_EQ(KSLibMath::randomRange(3, 3), 3);  // does not advance
  EXPECT_EQ(KSLibMath::randomRange(0, 10), 5);
  for (int i = 0; i < 20; i++) EXPECT_EQ(KSLibMath::randomRange(0, 1), 0);
  KSLibMath::setRandomSeed(42);
  KSLibMath::randomRange(0, 1);
  EXPECT_EQ(KSLibMath::randomRange(0, 10), 7);  // (0, 1) did advance
}

TEST_F(KSLibMathTest, RandomRangeTakesJavasAbsoluteValueOfTheMinimum) {
  KSLibMath::setRandomSeed(1);
  java_util_Random* random = statics<KSLibMathStatics>().random;
  // The state whose next value is -2^31.
  random->seedLow = 0x0E462AA9;
  random->seedHigh = 0xE15C;
  // The absolute value of -2^31 is still -2^31 in 32 bits. Its remainder by 13 - 10 = 3 is -2, and
  // 10 - 2 gives 8, below the minimum.
  EXPECT_EQ(KSLibMath::randomRange(10, 13), 8);
  KSLibMath::setRandomSeed(5);
  EXPECT_EQ(KSLibMath::randomRange(INT_MIN, INT_MAX), INT_MIN);  // max - min wraps to -1
}

TEST_F(KSLibMathTest, ConstantsAreSetByTheClassInitialiser) {
  // Nothing is loaded or seeded here, so these values must be present as soon as the statics are
  // reached.
  const KSLibMathStatics& f = statics<KSLibMathStatics>();
  EXPECT_EQ(f.fixedOne, 256);
  EXPECT_EQ(f.angleFull, 256);
  EXPECT_EQ(f.angleQuarter, 64);
  EXPECT_EQ(f.angleHalf, 128);
  EXPECT_EQ(f.angleThreeQuarters, 192);
  EXPECT_EQ(f.angleCircle, 256);
  EXPECT_EQ(KSLibMath::randomRange(4, 9), 4);  // no generator yet
}

}  // namespace
