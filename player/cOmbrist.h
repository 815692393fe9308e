#pragma once
// The player's actor. Its class-wide block of player state: life, items, combo tables, the
// per-frame permission bytes and the flags that zones and enemies set for the player.

#include <cstdint>

#include "actors/cActor.h"
#include "runtime/StaticClass.h"

struct cOmbristStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cOmbrist");

  // Dropping out of the level through a pit: the camera centres on the player and guards stop
  // spotting it while it is set.
  uint8_t fallingOut;
  int32_t zoneCatchMode;       // -1 none, 0 slide, 1 state 315
  int32_t leapSpeed;           // leap zone's horizontal speed, sub-pixels per frame
  int32_t zoneCatchX;
  int32_t zoneCatchBottom;     // 0: no catch zone
  int32_t escapeDirection;     // leaving state 90: 0 stays, 1 right, 2 left
  uint8_t inPromptZone;
  uint8_t debugInvincible;
  int32_t hurtCooldown;        // frames without damage after a hit
  IntArray* hitDamageByDifficulty;
  IntArray* comboTableA;
  IntArray* comboTableB;
  uint8_t debugFreeMove;
  IntArray* playerHealth;      // element 1 is the player's life; made by the player's constructor
  int32_t fallStartY;
  int32_t clampedFallFrames;
  int32_t runFrames;
  uint8_t allowLedgeProbe;     // per-frame permissions, cleared at the start of every update
  uint8_t allowJump;
  uint8_t allowItemUse;
  uint8_t allowLedgeGrab;
  uint8_t allowDropDown;
  uint8_t allowWallGrabArm;
  uint8_t allowBarGrab;
  uint8_t inLeapZone;
  uint8_t actionsLocked;
  IntArray* lifeTableA;        // by difficulty
  IntArray* lifeTableB;
  int32_t currentItem;         // the selected item
  int32_t ownedItems;          // bit mask of owned items
  uint8_t groundMoveFlagA;
  uint8_t groundMoveFlagB;
  uint8_t touchLock;

  void roots(RootTable& table) {
    table.add(hitDamageByDifficulty, comboTableA, comboTableB, playerHealth, lifeTableA, lifeTableB);
  }
  void clinit();
};

class cOmbrist : public cActor {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("cOmbrist");
  static constexpr int kPointChainLength = 78;  // 39 (x, y) points

  // From a level record of type 0 or 25: the actor's record construction, then the player's own.
  explicit cOmbrist(ShortArray* record);

  // The behaviours of the two player forms (PlayerUpdate.cpp).
  static void updateType0(cOmbrist* player);
  static void updateType25(cOmbrist* player);
  static void updateTargetIndicator(cOmbrist* player);

  // Predicates (PlayerPredicates.cpp).
  static bool isAirborneState(int state);
  static bool isComboTailState(cActor* actor);
  static bool isOnPlatform(cActor* actor);
  static bool isPlayerAttacking();
  static bool isPlayerDead();
  // Refused when the item is not 0 and not owned.
  static bool selectItem(cOmbrist* player, int item);

  IntArray* pointChain = nullptr;  // x of point n at 2n, y at 2n + 1, level pixels
  int32_t reachIndex = 0;
  int32_t targetFrame = 0, targetX = 0, targetY = 0;  // the target indicator
};
