// The fire key and the items: item choice and use, the combo chains with their forward lunge, and
// the finishing blows on a weakened guard.

#include "framework/KSLibMath.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/PlayerStates.h"
#include "runtime/JavaInt.h"
#include "runtime/classlib/Random.h"

using namespace playerstates;

namespace {

constexpr int kCycleItemKey = 0x800;  // '*'
constexpr int kLungeSpeed = 2560;     // 10 px per frame

cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }
cActorStatics& actors() { return statics<cActorStatics>(); }
bool crouched(const cActor* p) { return p->state == 79; }

// The interaction target puts down a type-16 item it carries in state 2 or 8.
void dropCarriedItem() {
  // Both links may be missing: without a target, or with one that carries nothing, nothing is
  // dropped.
  cActor* target = actors().interactionTarget;
  cActor* carried = target ? target->carried : nullptr;
  if (carried && carried->type == 16 && (carried->state == 2 || carried->state == 8)) cActor::releaseCarried(target);
}

void followWithCompanion() {
  if (cActor* companion = statics<cGameActorStatics>().companionActor) cActor::followPlayerGrabState(companion);
}

// A difficulty outside 0..2 (a negative save byte) reads the nearest table entry.
int takedownThreshold() { return cActor::difficultyValue(DifficultyTable::kToughDamage); }

// A type-11 guard of kind 2, weak enough to be finished off.
bool finishable(const cActor* opponent) {
  // The parameter list is checked for an entry before its first value is read, so an actor with
  // none is simply not finishable.
  return opponent && opponent->type == 11 && opponent->params && opponent->params->length > 0 &&
         (*opponent->params)[0] == 2 && opponent->health <= takedownThreshold();
}

// Gives 0 or 1. Without a random generator it gives 0, and combo() then queues 183 rather than
// 184.
int randomBit() {
  java_util_Random* random = statics<KSLibMathStatics>().random;
  return random ? java::irem(java::iabs(random->nextInt()), 2) : 0;
}

}  // namespace

// The table holds three columns of n entries: states, frame limits, key masks. With 12 entries n
// is 4, so row 1 has its state at 1, its frame limit at 5 and its keys at 9. A match queues the
// state of the row after it, so the last row serves only as a successor. stopBeforeLast also
// leaves out row n - 2: with n = 4 only rows 0 and 1 are tried.
bool cOmbrist::matchCombo(cActor* actor, IntArray* table, bool stopBeforeLast) {
  if (!table) return false;
  int n = table->length / 3;
  int match = -1;
  // With a state already queued the first row tried matches at once, so row 0's frame limit then
  // decides whether the move is late.
  for (int i = 0; i <= n - 2 && match < 0; ++i) {
    if (stopBeforeLast && i >= n - 2) return false;
    if (actor->returnState != -1) match = i;  // a state is already queued
    else if (actor->state == (*table)[i] && (statics<cGameKeyStatics>().keysPressed & (*table)[2 * n + i])) match = i;
  }
  if (match < 0) return false;
  // At or past the row's frame limit nothing new is queued, but comboLimitReached lets combo() go
  // on before the animation has ended.
  bool late = actor->frame >= (*table)[n + match];
  if (instanceOf(actor, cOmbrist::kClassIndex)) static_cast<cOmbrist*>(actor)->comboLimitReached = late;
  if (actor->returnState == -1 && !late) actor->returnState = (*table)[match + 1];
  return true;
}

// A match in the first table, even one too late to queue a move, keeps the second from being
// tried.
bool cOmbrist::matchAnyCombo(cOmbrist* player) {
  const cOmbristStatics& ps = playerState();
  return matchCombo(player, ps.comboTableA, true) || matchCombo(player, ps.comboTableB, false);
}

bool cOmbrist::cycleItem(cOmbrist* player) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  if (!cGame::isKeyPressed(kCycleItemKey) || hud.itemSelectorMode != 0 || hud.itemSlotCount < 2) return false;
  // During a cutscene only a player flagged kCutsceneProof may change items.
  if (statics<cGameActorStatics>().cutsceneActor && !(player->flags & ActorFlag::kCutsceneProof)) return false;
  cGame::layoutItemSelector();
  // Wraps after the last slot: with three slots the choice runs 0, 1, 2, 0.
  hud.selectedItemSlot = hud.selectedItemSlot + 1 < hud.itemSlotCount ? hud.selectedItemSlot + 1 : 0;
  return true;
}

void cOmbrist::useItem(cOmbrist* player) {
  cOmbristStatics& ps = playerState();
  // The chain is thrown by itself; the fire key goes back to the first item.
  if (ps.currentItem == 4 && player->mode < 2 && (ps.ownedItems & 1)) {
    ps.currentItem = 1;
    dropCarriedItem();
  }
  // Tested after the switch back to item 1 above, so that switch needs no key press, and a press
  // in the same tick already uses item 1.
  bool free = !(player->attached && player->attached->type == 10) && !isPlayerAttacking();
  if (!free || !cGame::isKeyPressed(kFire)) return;
  switch (ps.currentItem) {
    case 1: {
      player->vx = player->vy = player->ay = 0;
      cActor* platform = platformOfType(51);
      // The speeds are cleared before this test, so a crouched player on such a platform stops
      // even though no attack starts.
      if (crouched(player) && platform && platform->valueA != 0) return;
      setAnim(player, crouched(player) ? 81 : 67);
      followWithCompanion();
      return;
    }
    case 8:
      if (crouched(player)) return;
      player->ax = player->vx = 0;
      // The chain is reset before state 278 starts, because pointChainAttack() goes on updating it
      // from there.
      resetPointChain(player);
      setAnim(player, 278);
      return;
    case 16:
      if (crouched(player)) return;
      player->ax = player->vx = 0;
      player->indicatorFrame = player->indicatorTime = 0;
      // State 303 is the ready state of readyAgain(), so the strike itself needs another press of
      // fire.
      setAnim(player, 303);
      return;
    case 2:
      if (crouched(player)) return;
      player->ax = player->vx = 0;
      setAnim(player, 286);
      return;
    default:
      return;
  }
}

void cOmbrist::lungeForward(cOmbrist* player) {
  if (!player->bodyBox || !isWallOrLedgeAhead(player, true)) {
    player->vx = player->ax = 0;  // never over the floor's end
    return;
  }
  const cGameActorStatics& game = statics<cGameActorStatics>();
  // Leaves the speed as it was and skips the clamping below as well.
  if ((game.leaderActor && game.leaderActor->screenDistance < 2) || game.bossActor) return;
  bool lunging = player->holdTicks <= 0;
  switch (player->state) {
    // State 68 lunges during frames 0 and 1, states 67 and 69 during frame 1 alone. In their other
    // frames, or while holdTicks is above 0, the speed is set to 0; other states keep theirs.
    case 68:
      player->vx = lunging && player->frame <= 1 ? forward(player, kLungeSpeed) : 0;
      break;
    case 67: case 69:
      player->vx = lunging && player->frame == 1 ? forward(player, kLungeSpeed) : 0;
      break;
    default:
      break;
  }
  if (cActor* opponent = actors().meleeOpponent) {
    // The opponent's box must be brought up to date before the distance is measured against it.
    updateRects(opponent);
    if (opponent->bodyBox) {
      // Stops 3 px short of the opponent's body.
      const IntArray &own = *player->bodyBox, &their = *opponent->bodyBox;
      // Speeds are in 1/256 px, so 2560 is a step of 10. With the player's right edge at 100 and
      // the opponent's left edge at 112, 100 + 10 + 3 reaches 113 and the lunge is blocked; at 114
      // it goes ahead. When both stand at the same x, nothing is blocked.
      int step = player->vx / 256;
      bool blocked = player->x < opponent->x ? player->vx > 0 && own[2] + step + 3 >= their[0]
                   : player->x > opponent->x && player->vx < 0 && own[0] + step - 3 <= their[2];
      if (blocked) player->vx = player->ax = 0;
    }
  }
  clampSpeedToZone(player);
}

namespace playerstates {

// One tick of a combo state: lunge, check the ground, queue a follow-up, then wait for the frame
// limit or the animation's end before starting it. With nothing queued by then, control goes back
// to the move keys.
bool combo(cOmbrist* p) {
  cActorStatics& a = actors();
  cOmbrist::lungeForward(p);
  if (p->vx != 0 && cActor::isWallContactAhead(p)) p->vx = 0;
  if (!supported(p)) {
    cActor::startFall(p, 0);
    return false;
  }
  // Cleared on each supported tick of the chain; handleMoveKeys() sets it again when the chain
  // runs out.
  playerState().allowItemUse = 0;
  bool early = p->state == 67 || p->state == 68;
  if (early && cGame::isKeyPressed(kFire) && !a.platformUnderPlayer && finishable(a.meleeOpponent)) {
    // Clearing the limit makes the finishing blow wait for the current animation to end.
    p->comboLimitReached = 0;
    if (p->returnState == -1) p->returnState = randomBit() == 0 ? 183 : 184;
  } else {
    cOmbrist::matchAnyCombo(p);
    followWithCompanion();
  }
  if (!p->comboLimitReached && !cActor::isAnimOver(p)) return true;
  if (p->returnState == 112 && platformOfType(51)) {
    // No tail attack on a carrier: the queued blow waits for the animation and is dropped.
    if (!cActor::isAnimOver(p)) return true;
    p->returnState = -1;
  }
  p->comboLimitReached = 0;
  cActor* opponent = a.meleeOpponent;
  int queued = p->returnState;
  // 184 and 205 pass whatever the opponent's health, while 183 needs a living one. A queued 183
  // against a dead opponent is therefore dropped by the branch below.
  if ((queued == 183 && opponent && opponent->health > 0) || queued == 184 || queued == 205) {
    cGameHudStatics& hud = statics<cGameHudStatics>();
    hud.stillFrameRequested = true;
    hud.stillFrameTaken = false;
    p->vx = p->vy = 0;
  } else if (opponent && opponent->health <= 0) {
    p->returnState = -1;
  }
  if (p->returnState != -1) {
    cActor::setAnim(p, p->returnState);
    // Cleared once the move has started; a leftover value would count as a queued state in
    // matchCombo().
    p->returnState = -1;
  } else {
    cOmbrist::handleMoveKeys(p);
  }
  return true;
}

bool finishingBlow(cOmbrist* p) {
  // A reference to the shared pointer, so clearing it at the end also clears the opponent for the
  // other states.
  cActor*& opponent = actors().meleeOpponent;
  int s = p->state;
  // State 205 skips the takedown, but the opponent still loses its health when the animation ends.
  if (opponent && s != 205) {
    // The blow takes the guard down once, in front of the player at its height.
    int downState = s == 183 ? 106 : 107, offset = s == 183 ? 30 : 35;
    if (opponent->state != downState && java::iabs(opponent->y - p->y) < 30) {
      cActor::setAnim(opponent, downState);
      // Counts the takedown and drops the pickups only if the new state was really taken on. The
      // state test above keeps later ticks from doing it again.
      if (opponent->state == downState) {
        IntArray* stats = statics<cGameActorStatics>().stats;
        if (stats && stats->length > 0) ++(*stats)[0];
        cActor::dropPickups(opponent);
        // Facing 1 is left: in state 183 a player at x = 200 puts the guard at 170, or at 230 when
        // facing right.
        opponent->x = p->x + (p->facing == 1 ? -offset : offset);
        opponent->y = p->y;
      }
    }
  }
  p->vx = p->vy = 0;
  // Without an opponent the state ends at once instead of waiting for its animation.
  if (!cActor::isAnimOver(p) && opponent) return true;
  cGame::endStillFrame();
  cActor::stopSlowMotion();
  cActor::setAnim(p, 0);
  if (opponent) {
    opponent->health = 0;
    cActor::resetGuardState(opponent);
    opponent = nullptr;
  }
  return true;
}

}  // namespace playerstates
