/*
 * Checks the module's static fields on a started application before any screen is initialised. A
 * collection runs first, so the values read afterwards are those that outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "promo/Promvex.h"
#include "runtime/Array.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/support/TestApplication.h"

namespace {

using namespace StringPoolIndex;

TEST(PromvexStatics, StartWithTheirInitialValuesAndSurviveACollection) {
  TestApplication app;
  ASSERT_TRUE(app.started());
  // Arrays and strings held by nothing but a static field live through this call only if that
  // field is a registered root.
  getObjectManager()->gc(0);
  PromvexStatics& promo = statics<PromvexStatics>();
  EXPECT_EQ(promo.midlet, nullptr);
  EXPECT_EQ(promo.softKeyMarginLeft, 2);
  EXPECT_EQ(promo.linkColour, 0xCF0900);
  EXPECT_EQ(promo.enabledCount, -1);
  EXPECT_EQ(promo.imageCount, 14);
  EXPECT_EQ(promo.lowStepCounter, -1);
  EXPECT_EQ(promo.highStepCounter, 8);
  EXPECT_EQ(promo.glyphHeightOffset, 3);
  EXPECT_EQ(promo.linkAreaH, -1);
  // Compares pointers: the field has to hold the pool's own string object.
  EXPECT_EQ(promo.packVersion, StringPool::get(kStrEmpty));
  ASSERT_NE(promo.variantFlags, nullptr);
  EXPECT_EQ(promo.variantFlags->length, 1);
  ASSERT_NE(promo.sourceIds, nullptr);
  EXPECT_EQ(promo.sourceIds->length, 0);  // the pack's header gives the sources
  EXPECT_EQ(promo.portalUrl, StringPool::get(kStrEmpty));
  const auto& roots = getStaticClass()->rootTable().entries();
  // The root table stores addresses of fields, so the search is for the field's address, not its
  // value.
  EXPECT_NE(std::find(roots.begin(), roots.end(), reinterpret_cast<Object**>(&promo.variantPageSteps)), roots.end());
}

}  // namespace
