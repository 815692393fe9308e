#pragma once
// The keys a player presses, frame by frame, to get past the soldiers of a level while walking:
// the walk key held, fire on a take-down prompt, a stop to strike again and again at a soldier
// that fights within reach, and up to answer a tutorial popup.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "tests/game/HeldDirection.h"

class SoldierKeys {
 public:
  static constexpr int kFire = -5, kUp = -1;

  explicit SoldierKeys(int walkKey) : walk_(walkKey == HeldDirection::kLeft ? -1 : 1) {}
  ~SoldierKeys() { letGo(); }

  // Before a frame: releases the key tapped for the last one, or taps the next.
  void beforeFrame(int32_t gameState) {
    bool fight = gameState != GameState::kPopup && soldierInReach();
    walk(gameState != GameState::kPopup && !fight);
    if (down_) {
      up(down_);
      down_ = 0;
      return;
    }
    if (gameState == GameState::kPopup) tap(kUp);
    else if (promptShown() || (++fightBeat_ % 3 == 0 && fight)) tap(kFire);
  }
  // Lets go of the walk key and of a key tapped for the last frame.
  void letGo() {
    if (down_) up(down_);
    down_ = 0;
    walk(false);
  }

 private:
  static bool isSoldier(const cActor* a) { return a->type == 11 && a->health > 0; }

  static bool promptShown() {
    bool shown = false;
    actorlists::forEachListed([&](cActor* a) { shown |= isSoldier(a) && a->icon && a->icon->state == 8; });
    return shown;
  }
  static bool soldierInReach() {
    cActor* p = actorlists::player();
    bool near = false;
    actorlists::forEachListed([&](cActor* a) { near |= p && isSoldier(a) && a->mode != 0 && std::abs(a->x - p->x) < 100; });
    return near;
  }
  void tap(int key) {
    press(key);
    down_ = key;
  }
  static void press(int key) { ApplicationImpl::instance().application->keyPressed(key); }
  void walk(bool on) { direction_.hold(on ? walk_ : 0); }
  static void up(int key) { ApplicationImpl::instance().application->keyReleased(key); }

  int walk_;  // -1 left, 1 right
  HeldDirection direction_;
  int down_ = 0;
  int fightBeat_ = 0;
};
