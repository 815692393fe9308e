#pragma once
// The keys a player presses, frame by frame, against the market's duelling boss: it walks up to
// the boss wherever it went and strikes it every fourth frame once it is near.

#include <cstdlib>

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "tests/game/HeldDirection.h"

class DuelBossKeys {
 public:
  static constexpr int kFire = -5;
  static constexpr int kReach = 40;

  // Before a frame: towards the boss while it is more than kReach px away, else a strike.
  void beforeFrame() {
    int dx = boss()->x - statics<cGameActorStatics>().player->x;
    if (std::abs(dx) > kReach) {
      direction_.hold(dx > 0 ? 1 : -1);
      beat_ = 0;
      return;
    }
    direction_.hold(0);
    if (beat_++ % 4 == 0) {
      Application* app = ApplicationImpl::instance().application;
      app->keyPressed(kFire);
      app->keyReleased(kFire);
    }
  }
  void letGo() { direction_.hold(0); }

  static cActor* boss() { return statics<cGameActorStatics>().actorOfType29; }
  // The boss's blow from afar is about to land: it never lands on a player in the air.
  static bool blowFromAfarComing() {
    cActor* b = boss();
    return b && b->health > 0 && b->state == 3 && b->frame <= 2;
  }

 private:
  HeldDirection direction_;
  int beat_ = 0;
};
