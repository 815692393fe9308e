#pragma once
// The keys a player who knows the market's duelling boss presses, frame by frame. The boss
// counters nine blows in ten except while it attacks from afar or taunts, and its staff outreaches
// the player's arm, so the player strikes only then. It waits for the boss to come back just short
// of the view's middle, runs at it and jumps while it walks in, so that the first blow from afar
// finds the player in the air, and reaches it as it stands open after the blow; there it chains
// blows, one each frame, and each blow that lands while the boss stands open keeps it open. A boss
// walking up to a combo is kept out of reach, a run stops short of a player who stands still, and
// a drop from above is stepped away from.

#include <cstdlib>

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "tests/game/HeldDirection.h"
#include "tests/game/TappedKey.h"

class DuelBossKeys {
 public:
  static constexpr int kFire = -5, kUp = -1;
  // The fight, played by these keys on the player's own life, lasts at most three minutes of play
  // at about 18 frames a second.
  static constexpr int kThreeMinutesOfFight = 3300;  // frames

  ~DuelBossKeys() { letGo(); }

  // Before a frame: the direction held and the key tapped in this frame.
  void beforeFrame() {
    releaseTap();
    cActor* b = boss();
    cActor* p = player();
    if (!b || !p || b->health <= 0) return letGo();
    int gap = std::abs(b->x - p->x);
    if (b->state == kDistanceAttack && gap > kReach) runAt(p, b);
    else if (walkingIn(b)) runAt(p, b);
    else if (open(b)) strike();
    else if (dropping(b)) stepAside();
    else if (b->state == kWithdraw || b->state == kOffStage) waitForReturn(b);
    else if (b->state == kHurt || comboComing(b)) keepOutOfReach();
    else direction_.hold(0);
  }
  void letGo() {
    releaseTap();
    direction_.hold(0);
  }

  static cActor* boss() { return statics<cGameActorStatics>().actorOfType29; }
  // The boss's blow from afar is about to land: it never lands on a player in the air.
  static bool blowFromAfarComing() {
    cActor* b = boss();
    return b && b->health > 0 && b->state == kDistanceAttack && b->frame <= 2;
  }

 private:
  static constexpr int kDistanceAttack = 3, kWalk = 4, kComboA = 10, kDropAttack = 18, kDropLanding = 19,
                       kTaunt = 20, kHurt = 21, kCounter = 22, kWithdraw = 23, kOffStage = 24, kRunUp = 25;
  // How near the boss's body the player's blow reaches, and how far its staff reaches in a combo.
  static constexpr int kReach = 40, kStaffReach = 110;
  // Where the player waits for the boss to come back, from the view's left edge.
  static constexpr int kWaitX = 385;

  static cActor* player() { return statics<cGameActorStatics>().player; }

  // Blows always land while it attacks from afar or taunts, and on its hurt blink after either.
  static bool open(const cActor* b) {
    if (b->state == kDistanceAttack || b->state == kTaunt) return true;
    return b->state == kHurt && b->returnState == kTaunt;
  }
  static bool dropping(const cActor* b) { return b->state == kDropAttack || b->state == kDropLanding; }
  // Walking up to the player for a combo, in one, or about to start one after a counter.
  static bool comboComing(const cActor* b) {
    bool walkingUp = b->state == kWalk && b->returnState != kDistanceAttack && b->returnState != kRunUp;
    return walkingUp || b->state == kComboA || b->state == kCounter || b->state == 0;
  }

  void strike() {
    int dx = boss()->x - player()->x;
    if (std::abs(dx) > kReach || !faces(dx)) {
      direction_.hold(dx > 0 ? 1 : -1);
      return;
    }
    direction_.hold(0);
    tap(kFire);
  }
  static bool walkingIn(const cActor* b) { return b->state == kWalk && b->returnState == kDistanceAttack; }
  // Towards the boss, jumping while it still walks in so that its first blow from afar finds the
  // player in the air.
  void runAt(cActor* p, cActor* b) {
    direction_.hold(b->x > p->x ? 1 : -1);
    if (walkingIn(b) && (p->state == 0 || p->state == 1 || p->state == 12)) tap(kUp);
  }
  // Off stage, it comes back on the side of the view away from the player: the player waits just
  // short of the middle, as near as it can be to where the boss comes back.
  void waitForReturn(cActor* b) {
    // Off stage its body still stands where it left and counters a blow.
    if (std::abs(b->x - player()->x) < kStaffReach) return keepOutOfReach();
    int dx = statics<cGameCameraStatics>().cameraX + kWaitX - player()->x;
    direction_.hold(b->returnState == kDropAttack || std::abs(dx) < 10 ? 0 : dx > 0 ? 1 : -1);
  }
  void stepAside() { awayFrom(boss()->x, 60); }
  void keepOutOfReach() { awayFrom(boss()->x, kStaffReach); }

  // Walks away from x while nearer than `gap`, turning back at the view's edge.
  void awayFrom(int x, int gap) {
    int dx = player()->x - x;
    if (std::abs(dx) >= gap) return direction_.hold(0);
    int away = dx >= 0 ? 1 : -1;
    int viewX = player()->x - statics<cGameCameraStatics>().cameraX;
    if ((away > 0 && viewX > 760) || (away < 0 && viewX < 40)) away = -away;
    direction_.hold(away);
  }

  bool faces(int dx) const { return (player()->facing == 1) == (dx < 0); }
  void tap(int key) { tapped_.tap(key); }
  void releaseTap() { tapped_.release(); }

  HeldDirection direction_;
  TappedKey tapped_;
};
