#pragma once
// The keys a player who knows the gate level's squad boss presses, frame by frame. It never walks
// into the boss outside its open states: it faces each run and dash and jumps over it from a gap
// the jump clears, then follows the dash to the view edge where the boss stands open and chains
// blows there, one as each hit animation ends, so that the boss stays open. Between phases it
// takes the refill the phase shows. In the last phase it closes in on the boss while it throws
// and bats the missile back at the reach of its blow, so that it goes back and forth quickly,
// keeping out of the spark the bat leaves. Once the spent boss runs home, it steps on the switch
// whose block knocks it down.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"
#include "tests/game/HeldDirection.h"
#include "tests/game/TappedKey.h"

class SquadBossKeys {
 public:
  static constexpr int kFire = -5, kUp = -1, kUpLeft = '1', kUpRight = '3';
  // The gate level's arena (content/levels.txt, level 8).
  static constexpr int kArenaLeft = 1800, kSwitchX = 1890;
  static constexpr int kBesideSwitch = 90;
  static constexpr int kSpent = 6, kWaitingForBlock = 26;
  // The fight, played by these keys on the player's own life, lasts at most three minutes of play
  // at about 18 frames a second.
  static constexpr int kThreeMinutesOfFight = 3300;  // frames

  // Before a frame: the direction held and the key tapped in this frame.
  void beforeFrame() {
    releaseTap();
    cActor* p = player();
    cActor* b = boss();
    if (!p || !b) return;
    if (!onGround(p)) {
      direction_.hold(0);
    } else if (b->subState == 8 && b->mode == 2) {
      knockDownSpentBoss();
    } else if (missileComing()) {
      batMissile();
    } else if (bossOpen() && b->health > 0) {
      strikeOpenBoss();
    } else if (strikesComing()) {
      jumpOver();
    } else if (throwing()) {
      closeInOnThrow();
    } else if (cActor* refill = refillToTake()) {
      walkTo(refill->x, 4);
    } else {
      keepClear();
    }
  }

  // Lets go of every key held.
  void letGo() {
    releaseTap();
    direction_.hold(0);
  }

  static cActor* boss() { return statics<cGameActorStatics>().leaderActor; }

 private:
  // The player's body clears a run's strike band for most of a jump: jumped towards a run from
  // this gap (px between the body and the strike box), it lands behind the boss.
  static constexpr int kJumpGapMin = 60, kJumpGapMax = 130;
  // How far from the boss's body the player waits while it may still strike.
  static constexpr int kWaitGap = 70, kFollowGap = 40;
  // The jump is off the ground before it would reach a boss standing this near.
  static constexpr int kJumpOverStanding = 35;
  // A missile this near is faced, and swung at this near (px between the two): the blow comes
  // out two frames after the tap while the missile flies 15 px a frame, so it meets the missile
  // at its reach, short of the body. The player bats from this near the throwing boss's body.
  static constexpr int kTurnRange = 300, kBatRange = 100, kBatStand = 80;
  static constexpr int kRefillShown = 17;
  // A batted missile's spark, and how far ahead of the player it is kept.
  static constexpr int kHarmfulSpark = 4, kSparkClearance = 50;

  static cActor* player() { return statics<cGameActorStatics>().player; }
  static cActor* missile() { return statics<cActorStatics>().type61Master; }

  static bool onGround(const cActor* p) {
    switch (p->state) {
      case 0: case 1: case 5: case 8: case 9: case 11: case 12: case 67: case 68: case 69: return true;
      default: return false;
    }
  }
  static bool ready(const cActor* p) { return p->state == 0 || p->state == 1 || p->state == 11 || p->state == 12; }
  static bool facing(const cActor* p, int x) { return (p->facing == 1) == (x < p->x); }
  static int left(const IntArray* box) { return (*box)[0]; }
  static int right(const IntArray* box) { return (*box)[2]; }
  // Px between two boxes along x, 0 when they overlap.
  static int gapBetween(const IntArray* a, const IntArray* b) {
    if (right(a) < left(b)) return left(b) - right(a);
    if (right(b) < left(a)) return left(a) - right(b);
    return 0;
  }

  // Open to blows, or reeling from one and open again after it.
  static bool bossOpen() {
    cActor* b = boss();
    return b->state == 18 || (b->mode == 1 && b->state == 32) || (b->state == 5 && b->prevState == 18);
  }
  // A run or dash heading for the player, or the wait before a dash, which comes at it.
  static bool strikesComing() {
    cActor* b = boss();
    cActor* p = player();
    bool towards = (b->facing == 0) == (b->x < p->x);
    if ((b->state == 1 || b->state == 36) && towards) return true;
    return b->state == 29 && b->mode == 0 && b->subState == 1;
  }

  void tap(int key) { tapped_.tap(key); }
  void releaseTap() { tapped_.release(); }

  // Faces the boss, then jumps towards it once the gap suits the jump (not yet while it waits to
  // dash).
  void jumpOver() {
    cActor* p = player();
    cActor* b = boss();
    if (!turnTo(b->x) || b->state == 29) return;
    int gap = gapBetween(p->bodyBox, b->attackBox ? b->attackBox : b->bodyBox);
    if (ready(p) && gap >= kJumpGapMin && gap <= kJumpGapMax) tap(kUp);
  }

  // Out of the boss's way: behind a dash it follows without touching it; otherwise it faces
  // the boss and flips back from it when too near for a jump over its next run.
  void keepClear() {
    cActor* p = player();
    cActor* b = boss();
    int gap = gapBetween(p->bodyBox, b->bodyBox);
    if (b->state == 36) {
      direction_.hold(0);
      if (gap > kFollowGap) walkTo(b->x, 0);
    } else if (turnTo(b->x)) {
      if (gap < kWaitGap && ready(p) && b->mode != 1) tap(p->facing == 1 ? kUpRight : kUpLeft);
    }
  }

  // The spent boss runs home and waits there under the block. The player waits beside the switch,
  // on its side of the boss, and steps on it once the boss waits: a block dropped before it got
  // there misses it. Caught on the far side, the player follows the boss home and jumps over it.
  void knockDownSpentBoss() {
    cActor* p = player();
    cActor* b = boss();
    int gap = gapBetween(p->bodyBox, b->bodyBox);
    if (strikesComing()) {
      jumpOver();
    } else if (b->state == kSpent) {
      keepClear();  // its run home starts where it stands
    } else if (p->x < b->x) {
      walkTo(b->state == kWaitingForBlock ? kSwitchX : kSwitchX + kBesideSwitch, 4);
    } else if (turnTo(b->x) && b->state == kWaitingForBlock && gap <= kJumpGapMax) {
      if (ready(p) && gap >= kJumpOverStanding) tap(kUp);
    } else if (facing(p, b->x) && gap > kFollowGap) {
      walkTo(b->x, 0);
    }
  }

  // Beside the open boss, facing it, blows in a chain.
  void strikeOpenBoss() {
    cActor* p = player();
    cActor* b = boss();
    if (!turnTo(b->x)) return;
    if (gapBetween(p->bodyBox, b->bodyBox) > 4) walkTo(b->x, 0);
    else tap(kFire);
  }

  // Turned to the missile while it is still on its way, then batted back within reach; a player
  // still sliding towards it swings sooner.
  void batMissile() {
    cActor* m = missile();
    cActor* p = player();
    int reach = kBatRange + 2 * std::abs(p->vx >> 8);
    if (turnTo(m->x) && std::abs(m->x - p->x) < reach) tap(kFire);
  }

  // A life refill shown in the arena while the player's life is short of its maximum.
  static cActor* refillToTake() {
    const cGameActorStatics& game = statics<cGameActorStatics>();
    IntArray* life = statics<cOmbristStatics>().playerHealth;
    if (!life || (*life)[1] >= game.maxLife) return nullptr;
    cActor* found = nullptr;
    actorlists::forEachListed([&found](cActor* a) {
      bool shown = a->type == 19 && a->state == kRefillShown && !(a->flags & ActorFlag::kHidden);
      if (shown && a->x > kArenaLeft) found = a;
    });
    return found;
  }

  // The last phase's missile stance, held until the missile is done.
  static bool throwing() {
    cActor* b = boss();
    return b->mode == 2 && b->state >= 15 && b->state <= 17;
  }
  // Near the throwing boss the batted missile goes back and forth quickly.
  void closeInOnThrow() {
    cActor* p = player();
    cActor* b = boss();
    if (!turnTo(b->x) || sparkAhead()) return;
    if (gapBetween(p->bodyBox, b->bodyBox) > kBatStand) walkTo(b->x, 0);
  }

  // The spark of a batted missile harms for a few frames where the missile was batted; the
  // player does not walk into it.
  static bool sparkAhead() {
    cActor* p = player();
    bool found = false;
    actorlists::forEachListed([p, &found](cActor* a) {
      int dx = a->x - p->x;
      bool ahead = (dx < 0) == (p->facing == 1) && std::abs(dx) < kSparkClearance;
      if (a->type == 8 && a->state == kHarmfulSpark && ahead) found = true;
    });
    return found;
  }

  // The missile flies at the player and is on its way.
  static bool missileComing() {
    cActor* m = missile();
    cActor* p = player();
    if (!m || (m->flags & ActorFlag::kDormant) || m->state != 3 || m->workFlag4) return false;
    int dx = m->x - p->x;
    return std::abs(dx) < kTurnRange && (dx > 0) == (m->vx < 0);
  }

  // True when the player faces x and holds no direction; else it holds the key that turns it.
  bool turnTo(int x) {
    cActor* p = player();
    bool faces = facing(p, x);
    direction_.hold(faces ? 0 : x < p->x ? -1 : 1);
    return faces;
  }

  // Walks towards x until it is within `slack` px.
  void walkTo(int x, int slack) {
    int dx = x - player()->x;
    direction_.hold(std::abs(dx) <= slack ? 0 : dx < 0 ? -1 : 1);
  }

  HeldDirection direction_;
  TappedKey tapped_;
};
