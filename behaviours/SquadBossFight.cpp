// The actors of the squad boss's fight: its ground and drop squads, its missile, the hazards that
// hurt on contact, the effects of its knock-down (type 61, by kind), and the rider it carries in
// its last phase (type 36).

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

using actorlists::player;

// params[0]: the kind, chosen by the record's initial state.
constexpr int kGroundSquad = 0;
constexpr int kMissile = 1;
constexpr int kDropSquad = 2;
constexpr int kKnockDownEffect = 3;
constexpr int kHazard = 4;
constexpr int kStreak = 5;

// params of the drop squad, the effects and the streaks.
constexpr int kHomeX = 1;
constexpr int kHomeY = 2;
constexpr int kOwnState = 3;
constexpr int kPlayed = 4;

// The boss's states read or set here.
constexpr int kBossStand = 0;
constexpr int kBossSquadCalled = 3;
constexpr int kBossHit = 5;
constexpr int kBossKnockedDown = 7;
constexpr int kBossOpen = 18;
constexpr int kBossReflectedHits = 13;

constexpr int kLevelFlight = 3;
constexpr int kImpact = 31;
constexpr int kArrive = 4;
constexpr int kAttackA = 5;
constexpr int kAttackB = 6;
constexpr int kAttackC = 7;
constexpr int kHome = 13;
constexpr int kAboutToDrop = 14;
constexpr int kDropping = 15;
constexpr int kLanding = 16;

constexpr int kFallSpeed = 6912;
constexpr int kStreakSpeed = 5120;
constexpr int kSquadIcon = 74;
constexpr int kWarningIcon = 8;
constexpr int kPlayerSafe = 9;

int kindOf(const cActor* a) { return actorlists::param(a, 0, -1); }
int& param(cActor* a, int i) { return (*a->params)[i]; }

cActor* boss() { return statics<cGameActorStatics>().leaderActor; }
bool bossIn(int state) { return boss() && boss()->state == state; }

void setBossState(int state) {
  if (cActor* b = boss()) {
    cActor::setAnim(b, state);
    b->timer = 0;
  }
}

void sleep(cActor* a) { a->flags |= ActorFlag::kDormant | ActorFlag::kHidden; }

void hurtPlayer(cActor* a) {
  if (cActor* p = player()) cActor::onEvent(p, 4, 0, 0, a);
}

bool touchesPlayer(cActor* a) {
  cActor* p = player();
  return p && cActor::rectsOverlap(a->bodyBox, p->bodyBox);
}

void turnBack(cActor* a) {
  a->vx = -a->vx;
  a->facing = a->facing == 0 ? 1 : 0;
}

// A missile out of view sleeps and the boss stops waiting for it; in level flight the player's
// blow bats it back. True when it was batted in this frame.
bool stepMissileFlight(cActor* m) {
  if (!cActor::rectsOverlap(m->bodyBox, statics<cGameCameraStatics>().cameraRect)) {
    sleep(m);
    m->workFlag4 = 0;
    setBossState(kBossStand);
  }
  cActor* p = player();
  if (m->state != kLevelFlight || !p || m->workFlag4) return false;
  if (!cActor::rectsOverlap(p->boundsBox, m->bodyBox) || !cOmbrist::isPlayerAttacking()) return false;
  turnBack(m);
  m->workFlag4 = 1;
  cActor::create(8, 54, 4, m->facing, m->x, m->y, 300);
  return true;
}

// Facing the player who is not yet swinging, a level missile shows the warning over the player.
void warnPlayer(cActor* m) {
  cActor* p = player();
  bool warn = m->state == kLevelFlight && p && !cOmbrist::isPlayerAttacking() && !m->workFlag4 &&
              m->facing != p->facing && !touchesPlayer(m);
  if (warn) cActor::showIcon(m, kWarningIcon, p->x, p->y - 85);
  else cActor::removeIcon(m);
}

// A batted missile that reaches the boss counts a hit; the third opens the boss to blows.
void strikeBoss(cActor* m, cActor* b) {
  if (b->state == kBossOpen) {
    m->vx = m->vy = 0;
    cActor::setAnim(m, kImpact);
    b->health -= 40;
    cActor::setAnim(b, kBossHit);
  }
  if (++param(b, kBossReflectedHits) >= 3) {
    cActor::setAnim(b, kBossOpen);
    b->timer = 0;
    param(b, kBossReflectedHits) = 0;
  }
  turnBack(m);
  m->workFlag4 = 0;
  if (cActor* rider = statics<cGameActorStatics>().actorOfType36) cActor::setAnim(rider, 1);
  cActor::setAnim(b, kBossHit);
}

void missileStep(cActor* m) {
  warnPlayer(m);
  if (touchesPlayer(m) && !m->workFlag4) {
    hurtPlayer(m);
    m->vx = m->vy = 0;
    cActor::setAnim(m, kImpact);
    if (!bossIn(kBossOpen)) setBossState(kBossStand);
  }
  cActor* b = boss();
  if (b && b->params && b->params->length > kBossReflectedHits && m->workFlag4 &&
      cActor::rectsOverlap(m->bodyBox, b->bodyBox))
    strikeBoss(m, b);
}

void kindStep(cActor* a) {
  cActor* p = player();
  switch (kindOf(a)) {
    case kGroundSquad:
      if (p && (cActor::rectsOverlap(a->bodyBox, p->bodyBox) || cActor::rectsOverlap(a->bodyBox, p->attackBox)))
        hurtPlayer(a);
      break;
    case kMissile: missileStep(a); break;
    case kHazard:
      if (touchesPlayer(a) && p->state != kPlayerSafe) cActor::onEvent(p, 4, 4, 0, a);
      break;
    default: break;
  }
}

// The ground squad's arrival sets the boss waiting; its last attack opens the boss to blows.
bool stepGroundSquad(cActor* a) {
  switch (a->state) {
    case kArrive:
      cActor::showIcon(a, kSquadIcon, a->x, a->y - 50);
      if (cActor::isAnimOver(a)) {
        if (boss() && !bossIn(kBossSquadCalled)) setBossState(kBossSquadCalled);
        cActor::removeIcon(a);
        cActor::setAnim(a, kAttackA);
      }
      return false;
    case kAttackA: case kAttackB:
      if (cActor::isAnimOver(a)) cActor::setAnim(a, a->state + 1);
      return true;
    case kAttackC:
      if (cActor::isAnimOver(a)) {
        if (boss() && !bossIn(kBossOpen)) setBossState(kBossOpen);
        sleep(a);
      }
      return true;
    default: return false;
  }
}

void stepDropSquad(cActor* a) {
  switch (a->state) {
    case kAboutToDrop:
      cActor::showIcon(a, kSquadIcon, a->x, a->y + 50);
      if (cActor::isAnimOver(a)) {
        cActor::setAnim(a, kDropping);
        cActor::removeIcon(a);
      }
      break;
    case kDropping:
      a->vy = kFallSpeed, a->vx = 0;
      if (touchesPlayer(a)) {
        hurtPlayer(a);
        a->vx = a->vy = 0;
        cActor::setAnim(a, kLanding);
      }
      if (cActor::hasGroundBelow(a)) {
        a->vx = a->vy = 0;
        cActor::setAnim(a, kLanding);
      }
      break;
    case kLanding: case kLanding + 1:
      if (cActor::isAnimOver(a)) {
        cActor::setAnim(a, kHome);
        a->x = param(a, kHomeX), a->y = param(a, kHomeY);
      }
      break;
    default: break;
  }
}

// Plays once, where the boss went down.
void stepKnockDownEffect(cActor* a) {
  cActor* b = boss();
  if (!b || b->state != kBossKnockedDown || param(a, kPlayed) != 0) return;
  a->x = b->x, a->y = b->y;
  cActor::setAnim(a, param(a, kOwnState));
  cActor::restartAnim(a);
  param(a, kPlayed) = 1;
}

// Streaks cross the view at the boss's height every 20 frames of its knock-down, from the left,
// and ten frames later from the right.
void stepStreak(cActor* a) {
  cActor* b = boss();
  if (!b || b->state != kBossKnockedDown) return;
  int phase = java::irem(b->timer, 20);
  int cameraX = statics<cGameCameraStatics>().cameraX;
  if (phase == 0 && param(a, kOwnState) == 27) {
    a->x = cameraX - 20, a->y = b->y;
    a->vx = kStreakSpeed, a->vy = 0;
  }
  if (phase == 10 && param(a, kOwnState) == 28) {
    a->x = cameraX + 820, a->y = b->y;
    a->vx = -kStreakSpeed, a->vy = 0;
  }
}

// The state's step; true when the kind step follows it.
bool stepState(cActor* a) {
  int kind = kindOf(a);
  int s = a->state;
  if (kind == kMissile && s >= 0 && s <= kLevelFlight) return !stepMissileFlight(a);
  if (kind == kMissile && s == kImpact) {
    if (cActor::isAnimOver(a)) {
      cActor::setAnim(a, kLevelFlight);
      sleep(a);
    }
    return false;
  }
  if (kind == kGroundSquad) return stepGroundSquad(a);
  if (kind == kDropSquad) stepDropSquad(a);
  if (kind == kHazard && s >= 19 && s <= 21) {
    a->flags &= ~ActorFlag::kAnimStopped;
    return true;
  }
  if (kind == kKnockDownEffect && s >= 22 && s <= 26) stepKnockDownEffect(a);
  if (kind == kStreak && (s == 27 || s == 28)) stepStreak(a);
  return false;
}

}  // namespace

void cActor::updateType61(cActor* a) {
  a->recomputeBoxes = 1;
  if (!a->params || a->params->length < 5) return;
  if (stepState(a)) kindStep(a);
}

void cActor::updateType36(cActor* a) {
  if (!isAnimOver(a)) return;
  if (a->state == 1) setAnim(a, 2);
  else if (a->state == 2) setAnim(a, 0);
}
