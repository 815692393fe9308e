#include "player/cOmbrist.h"

#include <initializer_list>

#include "runtime/Array.h"

namespace {

IntArray* intArrayOf(std::initializer_list<int32_t> values) {
  IntArray* array = newIntArray(static_cast<int32_t>(values.size()));
  if (!array) return nullptr;
  int32_t i = 0;
  for (int32_t v : values) (*array)[i++] = v;
  return array;
}

}  // namespace

void cOmbristStatics::clinit() {
  fallingOut = 0;
  zoneCatchMode = -1;
  escapeDirection = 0;
  inPromptZone = 0;
  debugInvincible = 0;
  hurtCooldown = 0;
  hitDamageByDifficulty = intArrayOf({5, 10, 15});
  comboTableA = intArrayOf({67, 68, 69, 112, 6, 5, 100, 100, 0x10020, 0x10020, 0x10020, 0x10020});
  comboTableB = intArrayOf({112, 113, 114, 115, 9, 5, 5, 100, 0x10020, 0x10020, 0x10020, 0x10020});
  debugFreeMove = 0;
  lifeTableA = intArrayOf({15, 10, 5});
  lifeTableB = intArrayOf({15, 10, 5});
}
