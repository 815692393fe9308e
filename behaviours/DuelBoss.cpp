// The duelling boss: it walks or runs at the player and strikes in combos, attacks from a
// distance, counters most blows, withdraws off stage and comes back from the side or from above,
// and grows more dangerous as its health falls through 1300 and 700. Its markers and its fall are
// in DuelBossMarkers.cpp.
//
// Fields: valueA the attack turns left before it withdraws, valueB the blows it may still take
// or counter, valueD the frames its marker hunts the player, valueE the frames the marker stands
// over it, groupRow the frames of its hurt blink; params[1], [2] the ids woken at 1300 and 700.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

using actorlists::param;
using actorlists::player;

// States.
constexpr int kStand = 0;
constexpr int kDistanceAttack = 3;
constexpr int kWalk = 4;
constexpr int kRun = 5;
constexpr int kRunStrike = 8;
constexpr int kComboA = 10;
constexpr int kComboB = 11;
constexpr int kComboC = 12;
constexpr int kDropAttack = 18;
constexpr int kDropLanding = 19;
constexpr int kTaunt = 20;
constexpr int kHurt = 21;
constexpr int kCounter = 22;
constexpr int kWithdraw = 23;
constexpr int kOffStage = 24;
constexpr int kRunUp = 25;
constexpr int kDefeated = 26;

// Player states.
constexpr int kPlayerStaggered = 8;
constexpr int kPlayerCaught = 10;
constexpr int kPlayerGuarding = 12;
constexpr int kPlayerLowA = 79;
constexpr int kPlayerLowB = 199;

constexpr int kPhase2Health = 1300;
constexpr int kPhase3Health = 700;
constexpr int kNear = 75;
constexpr int kFar = 400;
constexpr int kWalkSpeed = 1792;
constexpr int kRunSpeed = 2560;
constexpr int kTauntFrames = 60;
constexpr int kHurtTauntFrames = 30;
constexpr int kOffStageFrames = 30;
constexpr int kAttackTurns = 2;
constexpr int kBlowsTaken = 2;
constexpr int kBlinkFrames = 5;
constexpr int kLandedDamage = 50;
constexpr int kTradedDamage = 25;

constexpr int kHitEvent = 4;
constexpr int kAttackSound = 16;
constexpr int kHurtSound = 21;
constexpr int kContainerGoesOff = 29;
constexpr int kSparkType = 8, kSparkSprite = 54, kAltSparkSprite = 67, kSparkLayer = 300;

// A fresh draw 0..99 for each use.
int roll() { return KSLibMath::randomRange(0, 100); }

bool stateIn(int state, std::initializer_list<int> states) {
  for (int s : states)
    if (state == s) return true;
  return false;
}

void hide(cActor* a) {
  if (a) a->flags |= ActorFlag::kHidden;
}

// Only a palette the sprite has is chosen.
void setPalette(cActor* boss, int palette) {
  if (boss->sprite && palette < boss->sprite->paletteCount) boss->sprite->currentPalette = palette;
}

void blinkByFrame(cActor* boss) { setPalette(boss, (statics<KSLibLoopStatics>().frameCounter & 1) == 0 ? 1 : 0); }

int playerDistance(const cActor* boss) { return std::abs(player()->x - boss->x); }

bool inViewBand(const cActor* boss) {
  int x = boss->x - statics<cGameCameraStatics>().cameraX;
  return x > 30 && x < 770;
}

int towardsFacing(const cActor* boss, int speed) { return boss->facing == 1 ? -speed : speed; }

// More than two rows below a player standing on the ground: an attack from above cannot reach.
bool farBelowGroundedPlayer(cActor* boss) {
  return !cActor::isWithinTwoRowsBelowPlayer(boss) && player()->onGround;
}

// Each finished attack turn counts down; the one that takes the count below 0 withdraws.
bool spendAttackTurn(cActor* boss) {
  if (--boss->valueA >= 0) return false;
  cActor::setAnim(boss, kWithdraw);
  return true;
}

void spendBlow(cActor* boss) {
  if (--boss->valueB < 0) cActor::setAnim(boss, kWithdraw);
}

// The health marks: the first pass below 1300 and below 700 each wake the actor the level names.
bool passHealthMark(cActor* boss) {
  uint8_t* reached = statics<cActorStatics>().bossFlags;
  int mark = -1;
  if (!reached[0] && boss->health > kPhase3Health && boss->health <= kPhase2Health) mark = 0;
  else if (!reached[1] && boss->health <= kPhase3Health) mark = 1;
  if (mark < 0) return false;
  reached[mark] = 1;
  hide(boss->carried);
  hide(boss->child);
  setPalette(boss, 0);
  int id = param(boss, mark + 1, -1);
  if (id == -1) return false;
  if (cActor* woken = cGame::findActorById(id)) woken->flags |= ActorFlag::kAlwaysAwake;
  return true;
}

bool distanceBlowLands(cActor* p) {
  if (p->state == kPlayerGuarding) return roll() < 60;
  if (p->state == kPlayerLowA || p->state == kPlayerLowB) return roll() < 50;
  if (cOmbrist::isAirborneState(p->state) || p->state == kPlayerCaught) return false;
  return roll() < 80;
}

// Frame 2 of the distance attack: a ready container near the player goes off, or the player may
// be hit; either way the turn is counted.
void resolveDistanceAttack(cActor* boss) {
  cActor* p = player();
  if (cActor* container = cActor::findType4ReadyNearPlayer()) cActor::setAnim(container, kContainerGoesOff);
  else if (distanceBlowLands(p)) cActor::onEvent(p, kHitEvent, 0, 0, boss);
  if (spendAttackTurn(boss)) hide(boss->carried);
  cGame::playSound(kAttackSound, 1);
  boss->valueE = kTauntFrames;
}

void stepDistanceAttack(cActor* boss) {
  cActor::faceTowardsPlayer(boss);
  if (boss->frame <= 5) {
    if (!inViewBand(boss)) {
      boss->returnState = kDistanceAttack;
      cActor::setAnim(boss, kWalk);
    } else if (boss->frame == 2 && boss->frameTimer == 0) {
      resolveDistanceAttack(boss);
    }
    return;
  }
  cActor::updateBossMarker(boss, 1);
}

// Walking back into view for an attack, or up to the player for a combo.
void stepWalk(cActor* boss) {
  cActor::faceTowardsPlayer(boss);
  if (boss->returnState == kDistanceAttack || boss->returnState == kRunUp) {
    if (inViewBand(boss)) {
      boss->vx = 0;
      cActor::setAnim(boss, boss->returnState);
      boss->returnState = -1;
    } else {
      boss->vx = towardsFacing(boss, kWalkSpeed);
    }
  } else if (playerDistance(boss) <= kNear) {
    boss->vx = 0;
    cActor::setAnim(boss, kComboA);
  } else {
    boss->vx = towardsFacing(boss, kWalkSpeed);
  }
}

void stepRun(cActor* boss) {
  cActor::faceTowardsPlayer(boss);
  if (playerDistance(boss) <= kNear) {
    boss->vx = 0;
    cActor::setAnim(boss, kRunStrike);
  } else {
    boss->vx = towardsFacing(boss, kRunSpeed);
  }
}

void stepCombo(cActor* boss) {
  cActor::faceTowardsPlayer(boss);
  if (!cActor::isAnimOver(boss)) return;
  int next = boss->state == kComboA ? kComboB : kComboA;
  cActor::setAnim(boss, next);
  if (spendAttackTurn(boss) || playerDistance(boss) <= kNear) return;
  boss->returnState = next;
  cActor::setAnim(boss, kWalk);
}

void tauntWhenOver(cActor* boss) {
  if (!cActor::isAnimOver(boss)) return;
  cActor::setAnim(boss, kTaunt);
  boss->valueE = kTauntFrames;
}

// Pushed back by the blow; the view's limits keep it where it moved to.
void stepHurt(cActor* boss) {
  blinkByFrame(boss);
  cActor::faceTowardsPlayer(boss);
  cActor::collideWithMap(boss, true);
  cActor::updateRects(boss);
  const IntArray& body = *boss->bodyBox;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  if (body[0] <= camera.cameraMinX || body[2] >= camera.cameraMaxX) boss->x = boss->fineX >> 8;
  if (boss->returnState == kTaunt) cActor::updateBossMarker(boss, 1);
  if (!cActor::isAnimOver(boss)) return;
  setPalette(boss, 0);
  cActor::setAnim(boss, boss->returnState);
  if (boss->returnState != kTaunt) spendBlow(boss);
}

void stepCounter(cActor* boss) {
  if (!cActor::isAnimOver(boss)) return;
  cActor::setAnim(boss, kStand);
  if (roll() < 80) cActor::setAnim(boss, kComboA);
  spendBlow(boss);
}

void stepWithdraw(cActor* boss) {
  boss->vx = boss->vy = boss->ax = boss->ay = 0;
  if (boss->carried && boss->carried->state == 100) hide(boss->carried);
  if (!cActor::isAnimOver(boss)) return;
  boss->timer = kOffStageFrames;
  boss->valueA = kAttackTurns;
  boss->valueB = kBlowsTaken;
  boss->returnState = cActor::chooseBossAttack(boss);
  cActor::setAnim(boss, kOffStage);
}

// Back from the side of the view away from the player, standing on the floor there.
void comeBackFromTheSide(cActor* boss) {
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  boss->x = player()->x < camera.cameraX + 400 ? camera.cameraX + 830 : camera.cameraX - 30;
  boss->y = camera.cameraY;
  cActor::dropToGround(boss);
  cActor::setAnim(boss, boss->returnState == kDistanceAttack ? kDistanceAttack : kWalk);
  if (boss->returnState != kRunUp || !farBelowGroundedPlayer(boss)) return;
  boss->returnState = cActor::chooseBossAttack(boss);
  cActor::setAnim(boss, kOffStage);
}

void stepOffStage(cActor* boss) {
  if (--boss->timer >= 0) return;
  if (boss->returnState == kDistanceAttack || boss->returnState == kRunUp) comeBackFromTheSide(boss);
  else if (!cActor::updateBossMarker(boss, 0)) cActor::setAnim(boss, boss->returnState);
}

void stepState(cActor* boss) {
  switch (boss->state) {
    case kStand:
      cActor::faceTowardsPlayer(boss);
      cActor::setAnim(boss, playerDistance(boss) > kFar ? cActor::chooseBossAttack(boss) : kWalk);
      break;
    case kDistanceAttack: stepDistanceAttack(boss); break;
    case kWalk: stepWalk(boss); break;
    case kRun: stepRun(boss); break;
    case kRunStrike: tauntWhenOver(boss); break;
    case kComboA: case kComboB: case kComboC: stepCombo(boss); break;
    case kDropAttack:
      if (!cActor::startFallIfNoFloor(boss)) cActor::setAnim(boss, kDropLanding);
      break;
    case kDropLanding:
      cActor::faceTowardsPlayer(boss);
      tauntWhenOver(boss);
      break;
    case kTaunt:
      if (!cActor::updateBossMarker(boss, 1)) cActor::setAnim(boss, kStand);
      break;
    case kHurt: stepHurt(boss); break;
    case kCounter: stepCounter(boss); break;
    case kWithdraw: stepWithdraw(boss); break;
    case kOffStage: stepOffStage(boss); break;
    case kRunUp:
      if (cActor::isAnimOver(boss)) cActor::setAnim(boss, kRun);
      break;
    case kDefeated:
      if (cActor::isAnimOver(boss)) cGame::setGameState(GameState::kLevelResults);
      break;
    default: break;
  }
}

bool wallAhead(const cActor* boss) { return boss->facing == 1 ? boss->wallLeft : boss->wallRight; }

void spark(cActor* boss, int sprite) {
  cActor* s = cActor::spawn(boss, kSparkType, sprite, 1, kSparkLayer);
  if (!s) return;
  const IntArray& body = *boss->bodyBox;
  s->x = boss->x;
  s->y = (body[1] + body[3]) / 2;
  s->flags |= ActorFlag::kCutsceneProof;
  cGame::addActor(s);
}

void sparks(cActor* boss) {
  spark(boss, kSparkSprite);
  if (statics<cGameStatics>().altContentFlag) spark(boss, kAltSparkSprite);
}

bool struckByPlayer(cActor* boss, bool thrownCounts) {
  if (cActor::rectsOverlap(player()->attackBox, boss->bodyBox)) return true;
  cActor* thrown = statics<cGameActorStatics>().thrownWeapon;
  return thrownCounts && thrown && cActor::rectsOverlap(thrown->bodyBox, boss->bodyBox);
}

// A blow that got through: the boss is pushed back into its hurt state, or beaten (true).
bool takeBlow(cActor* boss) {
  boss->health -= kLandedDamage;
  if (boss->health <= 0) {
    hide(boss->carried);
    cActor::setAnim(boss, kDefeated);
    return true;
  }
  bool taunting = boss->state == kTaunt || (boss->state == kDistanceAttack && boss->frame >= 6);
  boss->returnState = taunting ? kTaunt : kStand;
  if (taunting) boss->valueE = kHurtTauntFrames;
  cActor::setAnim(boss, kHurt);
  cGame::playSound(kHurtSound, 1);
  sparks(boss);
  return false;
}

}  // namespace

void cActor::updateType29(cActor* boss) {
  statics<cGameActorStatics>().bossActor = boss;
  if (!player()) return;
  if (isActive(boss)) {
    boss->flags |= ActorFlag::kAlwaysAwake;
    statics<cActorStatics>().playerTarget = boss->state == kOffStage ? nullptr : boss;
  }
  boss->groupRow = java::isub(boss->groupRow, 1);
  if (boss->groupRow > 0) blinkByFrame(boss);
  else setPalette(boss, 0);
  if (passHealthMark(boss)) return;
  stepState(boss);
  if (boss->state != kWalk && boss->state != kRun) boss->vx = boss->ax = 0;
  if (!stateIn(boss->state, {9, kComboA, kComboB, kComboC, kWithdraw, kOffStage})) startFallIfNoFloor(boss);
  if ((boss->state == kWalk || boss->state == kRun) && wallAhead(boss)) setAnim(boss, kWithdraw);
  updateThrowMarker(boss);
  updateBossMarker(boss, 2);
  strikePlayerType29(boss);
  updateType29Melee(boss);
}

int cActor::chooseBossAttack(cActor* boss) {
  if (boss->health >= kPhase2Health) return kDistanceAttack;
  if (boss->health > kPhase3Health) {
    if (farBelowGroundedPlayer(boss)) return kDistanceAttack;
    return roll() > 30 ? kRunUp : kDistanceAttack;
  }
  if (boss->state != kWithdraw) return kWithdraw;
  if (farBelowGroundedPlayer(boss)) return kDropAttack;
  return roll() <= 70 ? kDropAttack : kRunUp;
}

bool cActor::rollAttackChance(cActor* boss) {
  if (boss->state == kTaunt || boss->state == kDistanceAttack) return false;
  return roll() < 90;
}

void cActor::strikePlayerType29(cActor* boss) {
  cActor* p = player();
  if (!p || !stateIn(boss->state, {kRunStrike, kComboA, kComboB, kComboC, kDropAttack, kDropLanding})) return;
  if (!rectsOverlap(boss->attackBox, p->bodyBox)) return;
  onEvent(p, kHitEvent, 0, 0, boss);
  p->freeze = 4;
}

void cActor::updateType29Melee(cActor* boss) {
  cActor* p = player();
  if (!p || !boss->bodyBox || stateIn(boss->state, {9, kDropAttack, kDropLanding, kHurt, kCounter, kWithdraw, kDefeated}))
    return;
  if (stateIn(boss->state, {kRunStrike, kComboA, kComboB, kComboC})) {
    if (!struckByPlayer(boss, false)) return;
    boss->groupRow = kBlinkFrames;
    setAnim(p, kPlayerStaggered);
    boss->health -= kTradedDamage;
    sparks(boss);
    return;
  }
  if (!struckByPlayer(boss, true)) return;
  if (!rollAttackChance(boss)) {
    if (takeBlow(boss)) return;
  } else {
    setAnim(p, kPlayerStaggered);
    setAnim(boss, kCounter);
  }
  p->freeze = 3;
}
