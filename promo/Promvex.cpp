#include "promo/Promvex.h"

#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

using namespace StringPoolIndex;

void PromvexStatics::clinit() {
  softKeyMarginLeft = softKeyMarginRight = 2;
  linkColour = 0xCF0900;
  enabledCount = -1;
  imageCount = 14;
  packVersion = StringPool::get(kStrEmpty);
  portalUrl = StringPool::get(kStrEmpty);
  variantFlags = newBoolArray(1);
  variantPageSteps = newIntArray(1);
  lowStepCounter = -1;
  highStepCounter = 8;
  glyphExtraBytes = 0;
  glyphXOffset = 0;
  glyphYOffset = 1;
  glyphWidthOffset = 2;
  glyphHeightOffset = 3;
  // The source codes a link is tagged with; entering the screen picks one by index.
  sourceIds = newObjectArray(0, 3);
  if (sourceIds) {
    (*sourceIds)[0] = StringPool::get(kStrPromoSource0);
    (*sourceIds)[1] = StringPool::get(kStrPromoSource1);
    (*sourceIds)[2] = StringPool::get(kStrPromoSource2);
  }
  directLinkMode = 0;
  linkAreaX = linkAreaY = linkAreaW = linkAreaH = -1;
}
