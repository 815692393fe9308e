/*
 * Sets the starting values of the player's actor and of the class-wide player state that its
 * behaviours then read and change.
 */
#include "player/cOmbrist.h"

#include "framework/KSLibMath.h"
#include "game/Tables.h"
#include "runtime/Class.h"

cOmbrist::cOmbrist(ShortArray* record) : cActor(record, kClassIndex) {
  Class::registerRefFields(this, {&pointChain});
  // Eight degrees in circle units. Multiplying first keeps precision: a circle of 1024 would give
  // 22, while dividing first would give 16.
  swingStep = 8 * statics<KSLibMathStatics>().angleCircle / 360;
  throwFacing = facing;
  chainSpeed = 7680;  // 30 px per frame
  pointChain = newIntArray(kPointChainLength);
  waveAmplitude = 2;
  waveDirection = 1;
}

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
