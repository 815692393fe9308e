/*
 * Checks the start values of the player's static fields after a forced collection, and that
 * reference fields among them are registered as roots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "tests/support/TestApplication.h"

namespace {

std::vector<int32_t> valuesOf(IntArray* array) {
  std::vector<int32_t> values;
  // A null array gives an empty vector, so a lost table fails its comparison instead of being
  // dereferenced.
  for (int32_t i = 0; array && i < array->length; ++i) values.push_back((*array)[i]);
  return values;
}

TEST(cOmbristStatics, StartWithTheirInitialValuesAndSurviveACollection) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  // The collection runs before the first read, so tables that nothing keeps alive would be gone by
  // then.
  getObjectManager()->gc(0);
  cOmbristStatics& player = statics<cOmbristStatics>();
  EXPECT_EQ(player.zoneCatchMode, -1);
  EXPECT_EQ(player.playerHealth, nullptr);
  EXPECT_EQ(player.currentItem, 0);
  EXPECT_EQ(valuesOf(player.hitDamageByDifficulty), (std::vector<int32_t>{5, 10, 15}));
  EXPECT_EQ(valuesOf(player.comboTableA),
            (std::vector<int32_t>{67, 68, 69, 112, 6, 5, 100, 100, 0x10020, 0x10020, 0x10020, 0x10020}));
  EXPECT_EQ(valuesOf(player.comboTableB),
            (std::vector<int32_t>{112, 113, 114, 115, 9, 5, 5, 100, 0x10020, 0x10020, 0x10020, 0x10020}));
  EXPECT_EQ(valuesOf(player.lifeTableA), (std::vector<int32_t>{15, 10, 5}));
  EXPECT_EQ(valuesOf(player.lifeTableB), (std::vector<int32_t>{15, 10, 5}));
  EXPECT_NE(player.lifeTableA, player.lifeTableB);  // two arrays, not one shared
  const auto& roots = getStaticClass()->rootTable().entries();
  // The root table holds addresses of fields, not of objects, which is why playerHealth must be
  // found there although it is still null.
  for (void* field : {static_cast<void*>(&player.comboTableA), static_cast<void*>(&player.playerHealth)})
    EXPECT_NE(std::find(roots.begin(), roots.end(), field), roots.end());
}

}  // namespace
