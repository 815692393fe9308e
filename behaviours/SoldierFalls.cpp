// The soldier's falls, deaths and bodies, the finishing slide and the button-mash struggle, the
// holds in which it follows the player's moves, and the player's ride on its head.

#include <algorithm>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/SoldierStates.h"
#include "framework/Brevix.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::param;
using actorlists::player;
using soldier::Checks;
using soldier::Step;
using soldier::spawnEffect;

constexpr int kPromptIcon = 8;
constexpr int kFirstRunTimeId = 5000;  // soldiers the group controller makes
constexpr int kLongestSafeFall = 120;
constexpr int kOwnerSound = 19;
// Both flags are set together when a body is left. putAway also clears kAlwaysAwake; the owner,
// lift and 143 endings set only this pair.
constexpr int kPutAway = ActorFlag::kDormant | ActorFlag::kAnimStopped;

bool animOver(cActor* s) { return cActor::isAnimOver(s); }
// The zero timer limits an effect to the tick on which the frame begins; without it, one would
// spawn on each tick the frame is shown.
bool onFirstTickOf(const cActor* s, int frame) { return s->frame == frame && s->frameTimer == 0; }

// Slot 0 counts each defeat passed here and slot 3 only those with the flag. With fewer than four
// slots nothing is counted, not even slot 0.
void countDefeat(bool alsoSecondTally) {
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (!stats || stats->length < 4) return;
  (*stats)[0] += 1;
  if (alsoSecondTally) (*stats)[3] += 1;
}

// A carrier standing still leaves the soldier's own vx as it was, so a caller that wants the body
// to rest must zero vx first, as stepDying does.
void followMovingCarrier(cActor* s) {
  cActor* c = s->carrier;
  if (c && c->type == 51 && c->vx != 0) s->vx = c->vx;
}

// The soldier lies still for good: no longer awake, updated or animated.
void putAway(cActor* s) {
  s->flags &= ~ActorFlag::kAlwaysAwake;
  s->flags |= kPutAway;
}

void layDust(cActor* s, int x, int y) { spawnEffect(s, 67, 2, x, y, s->layer - 1); }

void hitAndDust(cActor* s) {
  spawnEffect(s, 54, 1, s->x, s->y - 40, 300);
  spawnEffect(s, 67, 1, s->x, s->y - 40, 300);
}

// Dying (0, 106, 107, 135).
Step stepDying(cActor* s) {
  // Soldiers with ids from 5000 up leave the level as soon as the animation ends, so they never
  // reach the health, tally and dust steps below.
  if (s->id >= kFirstRunTimeId && animOver(s)) {
    soldier::removeFromLevel(s);
    return Step::kEnds;
  }
  cActor::collideWithMap(s, true);
  cActor::removeIcon(s);
  s->flags |= ActorFlag::kCutsceneProof;
  s->carried = nullptr;
  s->vx = s->vy = 0;
  followMovingCarrier(s);
  s->mode = 2;
  if ((s->state == 106 && (onFirstTickOf(s, 1) || onFirstTickOf(s, 5) || onFirstTickOf(s, 7))) ||
      (s->state == 107 && (onFirstTickOf(s, 2) || onFirstTickOf(s, 5))))
    hitAndDust(s);
  if (!animOver(s)) return Step::kEnds;
  s->health = 0;
  // The reference makes the assignment clear the shared slot itself. It is cleared only if it
  // names this soldier, so a fight with another one goes on.
  cActor*& opponent = statics<cActorStatics>().meleeOpponent;
  if (opponent == s) opponent = nullptr;
  // State 0 still has the lying-down animation 139 to play, and that state puts the body away. The
  // others are put away here, with dust 18 px to one side, and add nothing to the tally.
  if (s->state == 0) {
    cActor::setAnim(s, 139);
    countDefeat(false);
  } else {
    putAway(s);
    layDust(s, s->x + (s->facing == 1 ? 18 : -18), s->y);
  }
  return Step::kEnds;
}

Step stepTakenDown(cActor* s) {
  if (!animOver(s)) return Step::kEnds;
  s->health = 0;
  cActor::releaseCarried(s);
  cActor::setAnim(s, 139);
  countDefeat(false);
  return Step::kEnds;
}

// Unlike stepTakenDown, this lets the frame's tail run while the animation plays, and then puts
// the body away directly instead of going through 139.
Step stepTakenDownByPrompt(cActor* s) {
  if (onFirstTickOf(s, 2)) spawnEffect(s, 67, 1, s->x, s->y - 40, 300);
  followMovingCarrier(s);
  if (!animOver(s)) return Step::kTail;
  s->health = 0;
  s->mode = 2;
  putAway(s);
  layDust(s, s->x, s->y + 2);
  return Step::kEnds;
}

// The player is put down beside the soldier, on the first open side (left first).
void putPlayerBeside(cActor* s, cActor* p) {
  cActor::startFall(p, 0);
  cActor::removeIcon(p);
  // The fall has already begun, so without boxes the player simply falls from where it is.
  if (!p->bodyBox || !s->bodyBox) return;
  int w = (*p->bodyBox)[2] - (*p->bodyBox)[0];
  // With a soldier box from 300 to 340 and a player 30 px wide, left is 270 and right is 370,
  // which are columns 9 and 12. Codes below 12 count as open; if neither side is, the player keeps
  // its x and facing.
  int left = (*s->bodyBox)[0] - w, right = (*s->bodyBox)[2] + w, row = (*s->bodyBox)[1] / 30;
  s->leftScanCode = cActor::getTileAt(s, left / 30, row);
  s->rightScanCode = cActor::getTileAt(s, right / 30, row);
  if (s->leftScanCode < 12) {
    p->x = left;
    p->facing = 0;
  } else if (s->rightScanCode < 12) {
    p->x = right;
    p->facing = 1;
  }
}

// The player rides on the soldier's head (24) until the timer runs out.
void stepPlayerOnHead(cActor* s, cActor* p, Checks& c) {
  statics<cGameActorStatics>().combatAlert = 60;
  p->vx = p->vy = 0;
  if (s->bodyBox) {
    p->y = (*s->bodyBox)[1];
    p->x = ((*s->bodyBox)[0] + (*s->bodyBox)[2]) >> 1;
    p->fineX = p->x << 8, p->fineY = p->y << 8;
  }
  // The value before the decrement is tested: a timer of 3 holds the player for three ticks and
  // puts it down on the fourth.
  int old = s->timer;
  s->timer -= 1;
  if (old < 1) {
    putPlayerBeside(s, p);
    s->mode = 1;
    cActor::setAnim(s, 5);
  }
  c.prompt = true;
}

// The fall lands on a floor (codes above 17) or a deadly cell (2 and 3); a long fall kills, as
// does the deadly cell. A fleeing soldier falls into its own states.
void land(cActor* s, int code) {
  // Needs params with at least three entries, which stepFalling has checked. The soldier is set 1
  // px into the cell it reached, so y 245 becomes 241. The fall is measured from that value: begun
  // at 100, it is 141 px, above 120, and kills.
  s->y = s->y / 30 * 30 + 1;
  s->vx = s->vy = s->ax = s->ay = 0;
  bool flees = soldier::kind(s) == 2;
  bool deadly = code == 2 || code == 3 || s->y - param(s, 2) > kLongestSafeFall;
  cActor::setAnim(s, deadly ? (flees ? 43 : 0) : (flees ? 40 : 2));
  (*s->params)[2] = -1;
}

Step stepFalling(cActor* s, cActor* p) {
  s->ay = 2048;
  s->vy = 5120;
  s->carried = nullptr;
  s->vx = 0;
  statics<cActorStatics>().cameraKeepsStepping = nullptr;
  if (p->mode < 2) statics<cGameActorStatics>().combatAlert = 0;
  // Riding comes before the tile test, so a carrier can catch the soldier in mid-air; no landing
  // is then worked out on that tick.
  if (cActor::updateRiding(s)) return Step::kTail;
  if (!s->params || s->params->length < 3) return Step::kEnds;
  // -1 means that no fall is being measured. The first tick stores the starting height, later
  // ticks leave it alone, and land sets -1 again for the next fall.
  if ((*s->params)[2] == -1) (*s->params)[2] = s->y;
  int code = cActor::getTileAt(s, s->x / 30, s->y / 30);
  if (code > 17 || code == 2 || code == 3) land(s, code);
  return Step::kEnds;
}

// The finishing slide (85) brakes; out of a wall it is pushed back and stops.
void stepSliding(cActor* s, cActor* p) {
  cActor::removeIcon(s);
  if (s->vx != 0) {
    bool right = s->facing == 0;
    s->ax = right ? 1280 : -1280;
    if (cActor::isBlocked(s)) {
      // Subtracting vx takes back one step of movement, and 2560 adds 10 px towards the side the
      // soldier faces. Facing right with vx -1024, fineX grows by 3584, which is 14 px; x is then
      // derived from it again.
      s->fineX += (right ? 2560 : -2560) - s->vx;
      s->x = s->fineX / 256;
      s->vx = s->vy = s->ax = s->ay = 0;
    }
  }
  if (!animOver(s)) return;
  s->vx = s->vy = 0;
  cActor::setAnim(s, 174);
  s->layer = p->layer + 1;
}

// Held through the player's grab (133 in player state 270, 145 in 271): the soldier copies the
// player's place and frame, at most up to its own last frame.
Step stepHeld(cActor* s, cActor* p, int playerState) {
  if (p->state != playerState) {
    cActor::setAnim(s, 135);
    return Step::kEnds;
  }
  s->x = p->x, s->y = p->y;
  // The count is read as an unsigned byte, so counts above 127 stay positive. A missing table
  // gives 0 and holds the soldier on its first frame.
  int last = s->sprite && s->sprite->animFrameCount ? static_cast<uint8_t>((*s->sprite->animFrameCount)[s->state]) - 1 : 0;
  // A count of 0 would make last -1, and std::clamp needs an upper bound no lower than its lower
  // one. With six frames, a player on frame 8 leaves the soldier on frame 5 with its timer kept at
  // 0.
  s->frame = std::clamp(p->frame, 0, std::max(last, 0));
  s->frameTimer = p->frame == s->frame ? p->frameTimer : 0;
  return Step::kTail;
}

// The owner is released in the same step that starts its animation, so the sound and the change
// happen once. Without an owner the soldier stays as it is.
void stepTakenByOwner(cActor* s) {
  if (!animOver(s) || !s->owner) return;
  cActor::setAnim(s->owner, statics<cGameStatics>().altContentFlag ? 3 : 10);
  cGame::playSound(kOwnerSound, 1);
  s->owner = nullptr;
  s->flags |= kPutAway;
}

// offsetY holds the player's y, stored by stepThrownUp when it started this state. The rects are
// refreshed first so that the box top compared with it matches the soldier's current place;
// without a box the rise has no end here.
void stepLifted(cActor* s) {
  s->flags |= ActorFlag::kCutsceneProof;
  cActor::updateRects(s);
  s->vy = -2048;
  if (s->bodyBox && (*s->bodyBox)[1] <= s->offsetY) {
    s->vy = 0;
    s->flags |= kPutAway;
  }
}

// Nothing happens until the animation ends; then one tick does it all, and the change to 169 keeps
// the defeat from being counted twice.
void stepThrownUp(cActor* s, cActor* p) {
  if (!animOver(s)) return;
  cActor::removeIcon(s);
  s->health = 0;
  cActor::setAnim(s, 169);
  countDefeat(true);
  cActor::setAnim(p, 293);
  p->flags &= ~ActorFlag::kAnimStopped;
  s->layer = 301;
  s->offsetY = p->y;
}

// Down after the slide (174): a player who reaches it starts the struggle.
Step stepDown(cActor* s, cActor* p) {
  cGame::showTutorialHint(0);
  if (cActor::rectsOverlap(s->bodyBox, p->bodyBox)) {
    cActor::setAnim(s, 175);
    cActor::setAnim(p, 310);
    p->vx = p->vy = p->ax = p->ay = 0;
    p->x = s->x;
    p->facing = s->facing ^ 1;
    cActor::removeIcon(s);
    // The meter starts halfway between the losing end, 0, and the winning end, 80.
    s->mashMeter = 40;
    statics<cActorStatics>().mashTarget = s;
    s->vx = s->vy = 0;
    return Step::kEnds;
  }
  if (animOver(s)) cActor::setAnim(s, 140);
  return Step::kTail;
}

// Each way out of the struggle passes through here, so the prompt icon and the shared mashTarget
// never outlast state 175.
void endStruggle(cActor* s, int state) {
  cActor::setAnim(s, state);
  cActor::removeIcon(s);
  s->layer = 100;
  statics<cActorStatics>().mashTarget = nullptr;
}

// The defeat is not counted here but when state 176 ends, through leaveWhenOver.
void winStruggle(cActor* p, cActor* s) {
  s->mashMeter = 0;
  s->health = 0;
  endStruggle(s, 176);
  cActor::dropPickups(s);
  cActor::setAnim(p, 311);
  statics<cActorStatics>().meleeOpponent = nullptr;
  cGameHudStatics& hud = statics<cGameHudStatics>();
  hud.stillFrameRequested = true;
  hud.stillFrameTaken = false;
}

// The struggle (175): fire presses fill the meter to 80, idle frames drain it to 0.
Step stepStruggle(cActor* s, cActor* p) {
  if (cOmbrist::isPlayerDead()) {
    endStruggle(s, 177);
    return Step::kEnds;
  }
  cActor::showIcon(s, kPromptIcon, p->x, p->y - 85);
  if (cActor::mashKeyToLimit(s, KeyBits::kFireMask, 80)) {
    winStruggle(p, s);
  } else if (s->mashMeter == 0) {
    endStruggle(s, 177);
    cActor::setAnim(p, 312);
  }
  // Winning and losing have just put the player in 311 or 312, so those must be accepted beside
  // 310, or a win would be overwritten with 177. A player in another state has been pulled out of
  // the struggle, which then ends unwon.
  if (p->state != 310 && p->state != 311 && p->state != 312) endStruggle(s, 177);
  return Step::kTail;
}

void leaveWhenOver(cActor* s, int next, bool countIt) {
  if (!animOver(s)) return;
  cActor::setAnim(s, next);
  if (countIt) countDefeat(false);
}

}  // namespace

// An enemy about to be removed leaves no class-wide slot pointing at it: it would keep the
// removed actor, whose boxes are gone, in the player's and the camera's sight.
void soldier::removeFromLevel(cActor* s) {
  // Each slot is compared first, so references to other actors survive. All this happens before
  // removeActor, while the soldier is still in the level.
  cActorStatics& a = statics<cActorStatics>();
  for (cActor** slot : {&a.meleeOpponent, &a.cameraKeepsStepping, &a.mashTarget, &a.takedownTarget, &a.interactionTarget})
    if (*slot == s) *slot = nullptr;
  if (statics<cGameKeyStatics>().actionTarget == s) cGame::clearActionTarget();
  cGame::removeActor(s);
}

// The result is preset to kTail, so steps that return nothing let the frame's tail run unless
// their case says otherwise. An unlisted state returns false with that preset and changes nothing
// on the soldier.
bool soldier::stepDownState(cActor* s, Checks& c, Step& step) {
  cActor* p = player();
  step = Step::kTail;
  switch (s->state) {
    case 0: case 106: case 107: case 135: step = stepDying(s); break;
    case 20: step = stepTakenDown(s); break;
    case 21: step = stepTakenDownByPrompt(s); break;
    case 24: stepPlayerOnHead(s, p, c); break;
    case 25: step = stepFalling(s, p); break;
    // Once this animation ends the soldier enters 25, where the fall is measured and the landing
    // decided.
    case 27:
      s->carried = nullptr;
      if (animOver(s)) cActor::setAnim(s, 25);
      step = Step::kEnds;
      break;
    case 85: stepSliding(s, p); break;
    case 96:
      s->flags |= ActorFlag::kCutsceneProof;
      if (animOver(s)) {
        soldier::removeFromLevel(s);
        step = Step::kEnds;
      }
      break;
    case 99:
      c.prompt = true;
      if (cActor::checkPlayerDropAttack(s)) c.strike = false;
      break;
    // Health is zeroed from the first tick, but the defeat is counted, in both tallies, only at
    // the end, just before removal.
    case 117:
      s->health = 0;
      if (animOver(s)) {
        countDefeat(true);
        soldier::removeFromLevel(s);
        step = Step::kEnds;
      }
      break;
    case 133: step = stepHeld(s, p, 270); break;
    case 134:
      if (p->state != 271) {
        cActor::setAnim(s, 135);
        step = Step::kEnds;
      }
      break;
    case 145: step = stepHeld(s, p, 271); break;
    case 138: stepTakenByOwner(s); break;
    // The common resting state: 0, 20 and 176 lead here, and each counts the defeat before or on
    // entering, so nothing is counted now.
    case 139:
      if (animOver(s)) {
        putAway(s);
        layDust(s, s->x, s->y);
      }
      step = Step::kEnds;
      break;
    // This drop moves y by hand, 15 px a tick, and relies on collideWithMap to report the ground;
    // neither the height nor the tile rules of state 25 apply.
    case 142:
      s->y += 15;
      cActor::collideWithMap(s, true);
      if (s->onGround) cActor::setAnim(s, 143);
      step = Step::kEnds;
      break;
    case 143:
      if (animOver(s)) {
        s->health = 0;
        s->flags |= kPutAway;
      }
      step = Step::kEnds;
      break;
    case 168: stepThrownUp(s, p); step = Step::kEnds; break;
    case 169: stepLifted(s); step = Step::kEnds; break;
    case 174: step = stepDown(s, p); break;
    case 175: step = stepStruggle(s, p); break;
    case 176: leaveWhenOver(s, 139, true); break;
    case 177: leaveWhenOver(s, 140, false); break;
    default: return false;
  }
  return true;
}
