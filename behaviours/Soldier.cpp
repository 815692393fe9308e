// The soldier (type 11): it stands or patrols between two turning points, spots the player,
// raises the alert, chases, strikes and backs off, is countered, stunned or finished. A frame is
// a prologue, the step of the state, and a tail of checks; the falls, deaths and take-downs are in
// SoldierFalls.cpp.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/SoldierStates.h"
#include "framework/KSLibMath.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

namespace {

using actorlists::param;
using actorlists::player;
using soldier::Checks;
using soldier::Step;

constexpr int kPromptIcon = 8;
constexpr int kNoTarget = 6;  // the action target slot's priority when it holds none

int ahead(const cActor* s, int speed) { return s->facing == 1 ? -speed : speed; }

bool animOver(cActor* s) { return cActor::isAnimOver(s); }

void setParam(cActor* s, int i, int value) {
  if (s->params && i < s->params->length) (*s->params)[i] = value;
}

bool hasAttack(const IntArray* box) { return box && (*box)[0] != (*box)[2]; }

// The player's attack, landing on the soldier's body.
bool playerStrikesAt(cActor* s, cActor* p) {
  return hasAttack(p->attackBox) && cActor::rectsOverlap(p->attackBox, s->bodyBox) && cOmbrist::isPlayerAttacking();
}

// A calm soldier that has lost half its flee threshold, or one that flees, can be countered.
bool counterable(const cActor* s) {
  int k = soldier::kind(s);
  return k == 2 || (k == 0 && s->health <= soldier::halfFleeThreshold());
}

// A waiting type-1 actor named by params[7] is woken once.
void wakeLinkedWalker(cActor* s) {
  if (param(s, 7, -1) == -1 || s->state == 92) return;
  cActor* linked = cGame::findActorById(param(s, 7));
  if (!linked || linked->type != 1 || linked->state != 1) return;
  cActor::setAnim(linked, 2);
  setParam(s, 7, -1);
}

bool namesWalker(cActor* s) {
  if (param(s, 7, -1) == -1) return false;
  cActor* linked = cGame::findActorById(param(s, 7));
  return linked && linked->type == 1;
}

// Stand (2), patrol (3) and wait (92): the patrol pauses about 20 frames at each turning point.
void stepOnGuard(cActor* s, cActor* p, Checks& c) {
  if (namesWalker(s) && s->state != 92) cActor::setAnim(s, 92);
  if (s->state == 3) {
    s->workFlag0 = 1;
    s->vx = ahead(s, 512);
    s->timer = 20;
  }
  if (s->workFlag0 && cActor::shouldTurnAround(s, param(s, 3), param(s, 5), param(s, 6)) &&
      !cActor::isFreeWithType51Partner(s)) {
    cActor::setAnim(s, 2);
    if (s->timer < 1) {
      s->timer = 20;
      cActor::setAnim(s, 3);
      s->facing ^= 1;
    } else {
      s->timer -= 1;
    }
  }
  if (s->workFlag7) c.melee = false;
  else if (cActor::checkSpotsPlayer(s, p)) s->mode = 1;
  c.prompt = true;
  int drop = param(s, 14);
  if ((drop == 1 || drop == 6 || drop == 7) && cActor::checkPlayerDropAttack(s)) c.strike = false;
  cActor::checkAmbushPrompt(s);
}

// Run (4) and slow approach (22): a ledge ahead ends the chase.
Step stepApproach(cActor* s, cActor* p, Checks& c) {
  if (cActor::isLedgeAhead(s)) {
    statics<cGameActorStatics>().combatAlert = 0;
    s->mode = 0;
    cActor::setAnim(s, s->workFlag0 ? 3 : 2);
    return Step::kEnds;
  }
  cActor::collideWithMap(s, true);
  c.melee = true;
  c.prompt = false;
  s->vx = ahead(s, s->state == 4 ? 2048 : 512);
  if (cActor::rectsOverlap(p->bodyBox, s->bodyBox) && !s->owner) {
    s->timer = 3;
    cActor::setAnim(s, 23);
  } else {
    cActor::updateGuardPursuit(s);
  }
  return Step::kTail;
}

void stepAlert(cActor* s, Checks& c) {
  statics<cActorStatics>().cameraKeepsStepping = s;
  c.melee = true;
  if (!animOver(s)) return;
  if (s->offsetX != 0) cActor::setAnim(s, 4);
  cActor::removeIcon(s);
  s->timer = 0;
  cActor::updateGuardPursuit(s);
}

// Hit (6): it slides out of the blow, braking, and goes on fighting.
void stepHit(cActor* s) {
  cActor::removeIcon(s);
  cActor::collideWithMap(s, true);
  if (cActor::isLedgeBehind(s) || cActor::isWallContactAhead(s)) s->vx = 0;
  else if (s->vx != 0) s->ax = s->facing == 1 ? -1280 : 1280;
  if (s->frame == 1 && s->frameTimer == 0) {
    soldier::spawnEffect(s, 54, 1, s->x, s->y - 40, 300);
    soldier::spawnEffect(s, 67, 0, s->x, s->y - 40, 300);
  }
  s->mode = 1;
  if (animOver(s)) cActor::setAnim(s, 23);
}

// Strike (12): met by the player's block, the soldier is countered (18), in slow motion when the
// player may finish it.
Step stepStrike(cActor* s, cActor* p, Checks& c) {
  c.melee = true;
  c.prompt = false;
  if (cActor::rectsOverlap(p->bodyBox, s->attackBox) && cActor::isFacing(p, s) && p->state == 6) {
    cActor::onEvent(p, 34, 0, 0, s);
    cActor::setAnim(s, 18);
    if (counterable(s)) {
      statics<cActorStatics>().meleeOpponent = s;
      statics<cOmbristStatics>().actionsLocked = 1;
      cActor::startSlowMotion(2);
      if (soldier::kind(s) == 2) cActor::showIcon(s, kPromptIcon, s->x, s->y - 85);
    }
    return Step::kEnds;
  }
  if (animOver(s)) {
    cActor::setAnim(s, 23);
    s->timer = 10;
  }
  return Step::kTail;
}

Step stepStunned(cActor* s, cActor* p) {
  if (playerStrikesAt(s, p)) {
    soldier::stunPlayer(p);
    return Step::kEnds;
  }
  if (animOver(s)) cActor::setAnim(s, soldier::kind(s) == 2 ? 11 : 23);
  return Step::kTail;
}

void endCounter(cActor* s) {
  statics<cOmbristStatics>().actionsLocked = 0;
  cActor::removeIcon(s);
  cActor::stopSlowMotion();
}

// Countered (18): fire on the ground answers with a heavy blow, one of two at random, shown as
// a still frame.
void stepCountered(cActor* s, cActor* p, Checks& c) {
  cActor::collideWithMap(s, true);
  c.melee = true;
  if (soldier::kind(s) == 2 && s->frame == 3) cGame::showTutorialHint(2);
  if (counterable(s) && statics<cActorStatics>().meleeOpponent == s) {
    statics<cOmbristStatics>().actionsLocked = 0;
    if (p->onGround && cGame::isKeyPressed(KeyBits::kFireMask)) {
      java_util_Random* random = statics<KSLibMathStatics>().random;
      int roll = random ? java::iabs(random->nextInt()) : 0;
      cActor::setAnim(p, roll % 2 == 0 ? 183 : 184);
      cGameHudStatics& hud = statics<cGameHudStatics>();
      hud.stillFrameRequested = true;
      hud.stillFrameTaken = false;
      endCounter(s);
    }
  }
  if (animOver(s)) {
    cActor::setAnim(s, 23);
    endCounter(s);
  }
}

void stepBackOff(cActor* s, Checks& c) {
  cActor::collideWithMap(s, true);
  cActor::releaseCarried(s);
  s->vx = ahead(s, -512);
  cActor::updateGuardPursuit(s);
  if (cActor::isLedgeBehind(s)) s->vx = s->ax = 0;
  c.melee = true;
  c.prompt = false;
}

// Turns to flee (144): the player's blows only throw the player back.
void stepTurnsToFlee(cActor* s, cActor* p) {
  if (s->frame == 3) cGame::showTutorialHint(1);
  if (playerStrikesAt(s, p) && p->state != 8) soldier::stunPlayer(p);
  cActor::blockPlayer(s);
  if (!animOver(s)) return;
  cActor::setAnim(s, 23);
  cActor::removeIcon(p);
}

void leaveWhenOver(cActor* s, int next) {
  if (animOver(s)) cActor::setAnim(s, next);
}

Step stepState(cActor* s, cActor* p, Checks& c) {
  Step step = Step::kTail;
  if (soldier::stepDownState(s, c, step)) return step;
  switch (s->state) {
    case 1:
      if (s->mode == 0) s->facing = p->x - s->x < 1 ? 0 : 1;
      s->vx = ahead(s, -2048);
      leaveWhenOver(s, 25);
      return Step::kEnds;
    case 2: case 3: case 92: stepOnGuard(s, p, c); break;
    case 4: case 22: return stepApproach(s, p, c);
    case 5: stepAlert(s, c); break;
    case 6: stepHit(s); return Step::kEnds;
    case 11:
      c.melee = true;
      if (animOver(s)) {
        cActor::removeIcon(s);
        cActor::setAnim(s, 12);
      }
      break;
    case 12: return stepStrike(s, p, c);
    case 16:
      if (animOver(s)) {
        cActor::setAnim(s, 17);
        s->timer = 16;
      }
      break;
    case 17: return stepStunned(s, p);
    case 18: stepCountered(s, p, c); break;
    case 23: stepBackOff(s, c); break;
    case 140: leaveWhenOver(s, 23); break;
    case 144: stepTurnsToFlee(s, p); return Step::kEnds;
    case 179: leaveWhenOver(s, 2); return Step::kEnds;
    default: break;
  }
  return Step::kTail;
}

// The prologue; false when a cut-scene script has the soldier this frame.
bool beginFrame(cActor* s, cActor* p, Checks& c) {
  if (s->health < 1) cActor::removeIcon(s);
  soldier::claimActionTarget(s);
  if (cActor::runScriptIfActive(s, 2)) return false;
  if (s->state != 85 && s->state != 6) s->vx = 0;
  s->vy = 0;
  if (s->health < 1 && !cActor::isIdleState(s)) cActor::setAnim(s, 0);
  c.prompt = c.melee = !cActor::isFacing(s, p);
  if (s->state != 24) s->subState = cActor::sensePlayer(s);
  wakeLinkedWalker(s);
  soldier::placeSightBox(s);
  return true;
}

bool hitByHazard(cActor* s) {
  if (s->state == 20 || !cActor::overlapsAttackOfType(s, 44, 0)) return false;
  s->health = 0;
  cActor::setAnim(s, 20);
  return true;
}

void rideOrFall(cActor* s) {
  if (s->state != 85) {
    cActor::updateRiding(s);
    if (s->carrier && s->carrier->type == 51 && s->carrier->vx != 0) s->vx = s->carrier->vx;
  }
  int col = s->x / 30, row = s->y / 30;
  if (cActor::getTileAt(s, col, row) < 5 && cActor::getTileAt(s, col, row + 1) < 5 && !s->carrier)
    cActor::setAnim(s, 27);
}

void runChecks(cActor* s, const Checks& c) {
  if (cActor::isHarmlessNow(s) && cActor::checkPlayerStrike(s)) return;
  if (c.prompt && cActor::checkKillPrompt(s)) return;
  if (c.melee && (cActor::checkHitByPlayerMelee(s) || cActor::checkHitByThrownWeapon(s))) return;
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  if (c.strike && !(scene && cActor::isScriptRunning(scene))) cActor::strikePlayerByGuard(s);
}

void endFrame(cActor* s, cActor* p, const Checks& c) {
  if (s->prevState == 6) cActor::releaseCarried(s);
  bool killed = hitByHazard(s);
  rideOrFall(s);
  if (killed) {
    statics<cActorStatics>().cameraKeepsStepping = nullptr;
    if (p->mode < 2) statics<cGameActorStatics>().combatAlert = 0;
    return;
  }
  runChecks(s, c);
  soldier::tellPlayer(s, p);
  if (!(p->mode & 0x8)) cActor::blockPlayer(s);
}

}  // namespace

namespace soldier {

int kind(const cActor* s) { return param(s, 0); }

int halfFleeThreshold() { return cActor::difficultyValue(DifficultyTable::kSoldierHealth) / 2; }

void spawnEffect(cActor* s, int sprite, int state, int x, int y, int layer) {
  if (sprite == 67 && !statics<cGameStatics>().altContentFlag) return;
  cActor::create(8, sprite, state, s->facing, x, y, layer);
}

// The enemy in front of the player is the target of the player's action key.
void claimActionTarget(cActor* s) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  if (s->health >= 1 && cActor::rectsOverlap(s->bodyBox, k.playerFrontRect)) {
    takeActionTarget(s);
  } else if (k.actionTarget && k.actionTarget->id == s->id) {
    k.actionTargetPriority = kNoTarget;
    k.actionTarget = nullptr;
    k.actionTargetRect = newIntArray(4);
  }
}

void takeActionTarget(cActor* s) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  if ((k.actionTarget && k.actionTarget->id == s->id) || k.actionTargetPriority <= 0) return;
  k.actionTargetPriority = 0;
  k.actionTarget = s;
  k.actionTargetRect = s->bodyBox;
}

void placeSightBox(cActor* s) {
  setParam(s, 9, s->x + param(s, 15));
  setParam(s, 10, s->x + param(s, 15) + param(s, 17));
  setParam(s, 11, s->y + param(s, 16));
  setParam(s, 12, s->y + param(s, 16) + param(s, 18));
}

// A soldier the player can see, or one that faces a player who has noticed it, tells the player.
void tellPlayer(cActor* s, cActor* p) {
  if (s->mode == 0) {
    s->flags &= ~ActorFlag::kAlwaysAwake;
    if (p->mode > 2 && cActor::canSeePlayer(s)) cActor::onEvent(p, 32, 0, 0, s);
  } else {
    s->flags |= ActorFlag::kAlwaysAwake;
    if ((p->mode & 1) && cActor::isFacing(p, s) && s->subState != 0) cActor::onEvent(p, 32, 0, 0, s);
  }
}

void stunPlayer(cActor* p) {
  if (p->state == 8) return;
  cActor::setAnim(p, 8);
  if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
}

}  // namespace soldier

void cActor::updateType11(cActor* s) {
  cActor* p = player();
  if (!p) return;
  Checks checks;
  if (!beginFrame(s, p, checks)) return;
  if (stepState(s, p, checks) == Step::kEnds) return;
  endFrame(s, p, checks);
}
