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
  uint8_t actionsLocked;       // no item use and no jump start while set
  IntArray* lifeTableA;        // by difficulty
  IntArray* lifeTableB;
  int32_t currentItem;         // the selected item
  int32_t ownedItems;          // bit mask of owned items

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

  // The behaviours of the two player forms (PlayerUpdate.cpp, PlayerSecondForm.cpp).
  static void updateType0(cOmbrist* player);
  static void updateType25(cOmbrist* player);
  // The second form's map collision (PlayerSecondForm.cpp), first in each of its frames.
  static void collideSecondForm(cOmbrist* player);

  // Direction keys (PlayerKeys.cpp). False when the player is left without support: the caller
  // starts a fall. Both set the permissions the update's tail acts on.
  static bool handleMoveKeys(cOmbrist* player);
  static bool standStill(cOmbrist* player);
  // A near guard the player faces within 180 px across and 30 px up or down.
  static bool isTargetInReach(cActor* actor);

  // Ceiling and side bumps of a rising player (PlayerJumps.cpp).
  static void checkAirborneBumps(cOmbrist* player);
  // Onto the floor the feet reached, ending the airborne state; a long fall hurts unless noDamage.
  static void land(cOmbrist* player, bool noDamage);

  // Items and combos (PlayerItems.cpp). A combo table holds n attack states, then n frame limits,
  // then n key masks.
  static bool matchCombo(cActor* actor, IntArray* table, bool stopBeforeLast);
  static bool matchAnyCombo(cOmbrist* player);
  static bool cycleItem(cOmbrist* player);
  static void useItem(cOmbrist* player);
  static void lungeForward(cOmbrist* player);

  // Walls and ledges (PlayerWalls.cpp): true when the player caught a ledge ahead.
  static bool tryGrabLedgeAhead(cOmbrist* player);
  static bool tryGrabLedgeFarAhead(cOmbrist* player);
  // The cell beside the body box on that side lets the player move along a bar.
  static bool canShimmy(cOmbrist* player, bool towardsLeft);
  // Up or the key away from the wall kicks the player off the wall it slides down.
  static void tryWallKick(cOmbrist* player);

  // Damage from the events actors send (PlayerEvents.cpp). False when no damage can be taken
  // now; true when it was dealt or the player is already dead.
  static bool hurtPlayer();

  // The chain thrown at the interaction target (PlayerChain.cpp).
  static void throwChainAtTarget(cOmbrist* player);
  static void startChainFlight(cOmbrist* player);
  static void updateChainFlight(cOmbrist* player);
  static void updateChainSwing(cOmbrist* player);
  static void placeOnSwingArc(cOmbrist* player);

  // Targets, the target indicator and the aiming arc (PlayerTargeting.cpp).
  static void updateAutoTargets(cOmbrist* player);
  static void updateTargetIndicator(cOmbrist* player);
  static void updatePointChain(cOmbrist* player);
  // Cuts point `index` of the arc back to the first solid cell on the way to the point before.
  static bool clipPathPointToSight(cOmbrist* player, int index);

  // Ranged strikes at the enemy target, the strike chosen by the slope to it (PlayerStrikes.cpp).
  static void fireAtTarget(cOmbrist* player);
  static void fireAgainAtTarget(cOmbrist* player);

  // Predicates (PlayerPredicates.cpp).
  static bool isAirborneState(int state);
  static bool isComboTailState(cActor* actor);
  static bool isOnPlatform(cActor* actor);
  static bool isPlayerAttacking();
  static bool isPlayerDead();
  static bool isGroundState(int state);
  static bool usesMapPushOut(cActor* actor);
  static bool canAimFromState(cActor* actor, int state);
  static bool isPlayerInvulnerable();
  // Refused when the item is not 0 and not owned; false too when hanging from a bar (state 38)
  // forces the first item back.
  static bool selectItem(cOmbrist* player, int item);
  static void resetPointChain(cOmbrist* player);
  static void paintPointChain(cOmbrist* player);
  // The second form's linked actor follows it.
  static void syncLinkedActor(cOmbrist* player);

  // The chain: the player swings round its far end (angles in circle units, y up).
  uint8_t comboLimitReached = 0;  // the combo key came at or after the step's frame limit
  int32_t swingStep = 0;
  int32_t chainAngle = 0;
  int32_t chainDx = 0, chainDy = 0;  // chain start to target, px
  int32_t chainLength = 0;
  int32_t tipSpeedX = 0, tipSpeedY = 0;  // px per frame of the far end in flight
  int32_t flightFrames = 0;
  int32_t chainSpeed = 0;  // sub-pixels per frame
  uint8_t throwFacing = 0;  // flipped at each end of the swing
  int32_t anchorX = 0, anchorY = 0;  // far end, world px
  int32_t tipX = 0, tipY = 0;        // near end at the player
  int32_t swingCounter = 0;
  int32_t swingPhase = 0;  // 0 reeling in, 1 swinging, 2 hanging
  IntArray* pointChain = nullptr;  // x of point n at 2n, y at 2n + 1, world px
  int32_t pointCount = 0;
  int32_t waveAmplitude = 0;  // 2..5; also the rise of a thrown weapon
  int32_t reachIndex = 0;
  int32_t waveDirection = 0;
  int32_t wavePhase = 0;
  int32_t indicatorFrame = 0, indicatorTime = 0;  // the target indicator
  int32_t indicatorX = 0, indicatorY = 0;
 private:
  static void crouchOrLower(cOmbrist* player);
};
