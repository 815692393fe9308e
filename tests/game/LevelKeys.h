#pragma once
// The keys a player who knows the sample levels presses, frame by frame, to play one to its exit:
// a skippable cut-scene skipped with the back key, up to leap on from a grab bar, a blast object
// in the way struck, fire from a cart to take down the soldier beside it, the tower's second
// form steered through its gaps and to its lights, a key prompt answered, the squad boss
// fought once the player stands in its arena, left and right in turn to break free of a grabber,
// the city's far-end enemies fought as CityEnemyKeys says, and otherwise the walk right past the
// soldiers, jumping the duelling boss's blow from afar on the
// way to the exit.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "tests/game/CityEnemyKeys.h"
#include "tests/game/DuelBossKeys.h"
#include "tests/game/PromptKeys.h"
#include "tests/game/SoldierKeys.h"
#include "tests/game/SquadBossKeys.h"
#include "tests/game/TowerKeys.h"

class LevelKeys {
 public:
  static constexpr int kFire = -5, kUp = -1, kLeft = -3, kRight = -4, kBack = -7;
  static constexpr int kHangingFromBar = 65, kRidingCarrier = 250;
  // How near a blast object ahead must be for the player's blow to reach it.
  static constexpr int kStrikeReach = 50;

  ~LevelKeys() { letGo(); }

  void beforeFrame(int32_t gameState) {
    if (tapped_) {
      app()->keyReleased(tapped_);
      tapped_ = 0;
    }
    if (gameState == GameState::kGameplay && sceneSkippable()) {
      letGo();
      tap(kBack);
    } else if (gameState == GameState::kGameplay && heldByGrabber()) {
      walk_.letGo();
      mashKey_ = mashKey_ == kLeft ? kRight : kLeft;
      tap(mashKey_);
    } else if (gameState == GameState::kGameplay && onGrabBar()) {
      // Up launches the player from the bar, which clears every key: the walk goes down again.
      walk_.letGo();
      tap(kUp);
    } else if (gameState == GameState::kGameplay && player() && player()->state == kRidingCarrier) {
      // Fire from the cart takes down the soldier beside it.
      walk_.letGo();
      tap(kFire);
    } else if (gameState == GameState::kGameplay && blastObjectInTheWay()) {
      // A waiting blast object blocks the way until it is struck and goes off.
      walk_.letGo();
      tap(kFire);
    } else if (gameState == GameState::kGameplay && TowerKeys::flying()) {
      walk_.letGo();
      tower_.beforeFrame();
    } else if (gameState == GameState::kGameplay && PromptKeys::holdingPrompt()) {
      // The prompt takes back the held keys when it starts and ends: the walk starts again after.
      walk_.letGo();
      squad_.letGo();
      if (int key = prompt_.nextKey()) tap(key);
    } else if (gameState == GameState::kGameplay && inSquadFight()) {
      walk_.letGo();
      squad_.beforeFrame();
    } else if (gameState == GameState::kGameplay && cityEnemies_.beforeFrame()) {
      walk_.letGo();
    } else {
      squad_.letGo();
      tower_.letGo();
      walk_.beforeFrame(gameState);
      if (gameState == GameState::kGameplay && DuelBossKeys::blowFromAfarComing() && player()->onGround) tap(kUp);
    }
  }
  // Whether the keys fight the squad boss, from the frame the player is well into its arena.
  bool fightingTheSquadBoss() const { return squadFight_; }

  void letGo() {
    walk_.letGo();
    squad_.letGo();
    cityEnemies_.letGo();
    tower_.letGo();
    if (tapped_) app()->keyReleased(tapped_);
    tapped_ = 0;
  }

 private:
  static Application* app() { return ApplicationImpl::instance().application; }
  static cActor* player() { return statics<cGameActorStatics>().player; }

  // A key pressed for one frame, let go before the next.
  void tap(int key) {
    app()->keyPressed(key);
    tapped_ = key;
  }
  static bool sceneSkippable() {
    cActor* scene = statics<cGameActorStatics>().cutsceneActor;
    return scene && scene->scriptFlags && (*scene->scriptFlags)[ScriptFlag::kSkippable];
  }
  static bool heldByGrabber() {
    bool held = false;
    actorlists::forEachListed([&held](cActor* a) { held |= a->type == 64 && a->state == kGrabberHolding; });
    return held;
  }
  static bool blastObjectInTheWay() {
    bool ahead = false;
    actorlists::forEachListed([&ahead](cActor* a) {
      int dx = player() ? a->x - player()->x : -1;
      ahead |= a->type == 41 && a->state == 0 && dx > 0 && dx < kStrikeReach;
    });
    return ahead;
  }
  static bool onGrabBar() { return player() && player()->state == kHangingFromBar; }
  // Walked well into the arena, the fight is on; in it the player goes anywhere in the view.
  bool inSquadFight() {
    cActor* boss = SquadBossKeys::boss();
    if (!boss || !player() || boss->type != 33) return false;
    squadFight_ = squadFight_ || player()->x > SquadBossKeys::kArenaLeft + 100;
    return squadFight_;
  }

  static constexpr int kGrabberHolding = 2;

  SoldierKeys walk_{kRight};
  SquadBossKeys squad_;
  CityEnemyKeys cityEnemies_;
  TowerKeys tower_;
  PromptKeys prompt_;
  int tapped_ = 0;
  int mashKey_ = kRight;
  bool squadFight_ = false;
};
