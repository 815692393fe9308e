#pragma once
// The keys a player presses, frame by frame, against the gate level's squad boss: it strikes the
// boss whenever it stands open, bats its missile back in the last phase, and, once the spent boss
// runs home, steps on the switch whose block knocks it down.

#include <cstdlib>

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "tests/game/HeldDirection.h"

class SquadBossKeys {
 public:
  static constexpr int kFire = -5;
  // The gate level's arena (content/levels.txt, level 8).
  static constexpr int kArenaLeft = 1800, kArenaMiddle = 2200, kSwitchX = 1890;
  static constexpr int kTurnRange = 300, kBatRange = 70, kBesideSwitch = 90;
  static constexpr int kWaitingForBlock = 26;

  // Before a frame: the direction held and the strike of this frame.
  void beforeFrame() {
    cActor* p = player();
    cActor* b = boss();
    bool ready = p->state == 0 || p->state == 1 || p->state == 12;
    if (b->subState == 8 && b->mode == 2) {
      // Beside the switch while the spent boss runs home, on it once the boss waits under the
      // block: a block dropped before it got there misses it.
      walkTo(b->state == kWaitingForBlock ? kSwitchX : kSwitchX + kBesideSwitch, 4);
    } else if (missileComing(kTurnRange)) {
      // Turned to the missile while it is still on its way, then batted back within reach.
      cActor* m = missile();
      int side = m->x < p->x ? -1 : 1;
      bool facingIt = (p->facing == 1) == (side < 0);
      direction_.hold(facingIt ? 0 : side);
      if (facingIt && ready && missileComing(kBatRange)) swing();
    } else if (bossOpen()) {
      int side = b->x < p->x ? 1 : -1;
      walkTo(b->x + side * 30, 8);
      bool facing = (p->facing == 1) == (side > 0);
      if (direction_.held() == 0 && !facing) direction_.hold(-side);
      else if (direction_.held() == 0 && ready && ++beat_ % 3 == 0) swing();
    } else {
      walkTo(kArenaMiddle, 20);  // away from the view edges, where the boss turns and throws
    }
  }

  // Lets go of the direction held.
  void letGo() { direction_.hold(0); }

  static cActor* boss() { return statics<cGameActorStatics>().leaderActor; }

 private:
  static cActor* player() { return statics<cGameActorStatics>().player; }
  static cActor* missile() { return statics<cActorStatics>().type61Master; }
  static Application* app() { return ApplicationImpl::instance().application; }

  static void swing() {
    app()->keyPressed(kFire);
    app()->keyReleased(kFire);
  }

  static bool bossOpen() {
    cActor* b = boss();
    return b->state == 18 || (b->mode == 1 && b->state == 32);
  }
  // The missile flies at the player and is within `range` px of it.
  static bool missileComing(int range) {
    cActor* m = missile();
    cActor* p = player();
    if (!m || (m->flags & ActorFlag::kDormant) || m->state != 3 || m->workFlag4) return false;
    int dx = m->x - p->x;
    return std::abs(dx) < range && (dx > 0) == (m->vx < 0);
  }

  // Walks towards x until it is within `slack` px.
  void walkTo(int x, int slack) {
    int dx = x - player()->x;
    direction_.hold(std::abs(dx) <= slack ? 0 : dx < 0 ? -1 : 1);
  }

  HeldDirection direction_;
  int beat_ = 0;
};
