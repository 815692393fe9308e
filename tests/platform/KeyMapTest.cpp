/*
 * Checks the key translation against a table of inputs and results, and the system and volume key
 * tests against lists of codes.
 */
#include <gtest/gtest.h>

#include "platform/KeyMap.h"

TEST(KeyMap, MapsTheKeypadAndPassesEveryOtherKeyUnchanged) {
  const struct {
    int virtualKey, keyCode;
  } cases[] = {
      {13, -5},  {38, -1},  {40, -2},  {37, -3},  {39, -4},   {112, -6}, {113, -7}, {96, '0'},
      {101, '5'}, {105, '9'}, {119, '*'}, {120, '#'}, {'5', '5'}, {'A', 'A'}, {'Z', 'Z'}, {95, 95},
      {106, 106}, {114, 114}, {0x1B, 0x1B},
  };
  for (auto c : cases) EXPECT_EQ(mapVirtualKey(c.virtualKey), c.keyCode) << c.virtualKey;
}

TEST(KeyMap, SystemKeysCountThroughTheKeyCodeOrTheInputMethodsKey) {
  // With 0 as the second argument, only the key code can make these match.
  for (int code : {0x5B, 0x5C, 0x73, 0x1B, 0x24, 0x72}) EXPECT_TRUE(isSystemKey(code, 0)) << code;
  // The key code -5 is no system key itself, so the match comes from the second argument.
  for (int ime : {0x5B, 0x5C, 0x73, 0x1B, 0x24}) EXPECT_TRUE(isSystemKey(-5, ime)) << ime;
  EXPECT_FALSE(isSystemKey(-5, 0x72));  // Talk counts only as the key code
  EXPECT_FALSE(isSystemKey('5', 0));
  EXPECT_TRUE(isVolumeKey(0x75));
  EXPECT_TRUE(isVolumeKey(0x76));
  EXPECT_FALSE(isVolumeKey(0x74));
}
