// Direction keys to ground movement: runs, turns, slides, crawls, back dashes and standing still.

#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/PlayerStates.h"
#include "player/cOmbrist.h"

namespace {

constexpr int32_t kUp = 0x4004, kDown = 0x8100, kLeft = 0x1010, kRight = 0x2040;

// 0x80 also moves left but lies outside kLeft, so the double-press test in sideKey() does not see
// it.
bool leftKey() { return cGame::isKeyHeld(kLeft) || cGame::isKeyDoublePressed(kLeft) || cGame::isKeyHeld(0x80); }
bool rightKey() { return cGame::isKeyHeld(kRight) || cGame::isKeyDoublePressed(kRight) || cGame::isKeyHeld(0x200); }
bool itemSelectorIdle() { return statics<cGameHudStatics>().itemBlinkTimer <= 0; }

// The crouched player moves toward `facingLeft`'s side: slides, or crawls in the global mode.
void crouchMove(cOmbrist* p, bool towardLeft) {
  // Turning takes a tick of its own; the slide or crawl starts on a later tick if the key is still
  // down.
  if ((p->facing == 1) != towardLeft) {
    p->facing = towardLeft ? 1 : 0;
    return;
  }
  cActor::setAnim(p, statics<cActorStatics>().globalModeFlag ? 199 : 32);
  // The state is read after setAnim(), so a crawl in state 199 gets no speed here. A slide moves
  // 3584 / 256 = 14 px per frame.
  p->vx = cActor::isWallContactAhead(p) || p->state == 199 ? 0 : (towardLeft ? -3584 : 3584);
  cActor::clampSpeedToZone(p);
}

// The key toward `towardLeft`'s side: runs when facing it, else turns or dashes back.
bool sideKey(cOmbrist* p, bool towardLeft) {
  if ((p->facing == 1) == towardLeft) return cActor::startGroundMove(p);
  if (p->mode != 0) {
    p->facing = towardLeft ? 1 : 0;
    return cOmbrist::standStill(p);
  }
  bool doubled = cGame::isKeyDoublePressed(towardLeft ? kLeft : kRight);
  if (!doubled) {
    // A press of up to 4 frames does not turn the player. Turning at once would make a quick
    // second press count as a run rather than a back dash.
    if (statics<cGameKeyStatics>().keysHeldFrames > 4) p->facing = towardLeft ? 1 : 0;
    return cOmbrist::standStill(p);
  }
  // The facing stays as it is, so the player moves backward, at 6144 / 256 = 24 px per frame.
  cActor::setAnim(p, 10);
  p->vx = cActor::isWallContactAhead(p) ? 0 : (towardLeft ? -6144 : 6144);
  return true;
}

// The cell just above the body box's top at its centre column.
int cellAboveHead(cActor* p) {
  IntArray& box = *p->bodyBox;
  // A box from x 40 to 70 with its top at 95 gives column 1 and row 3 - 1 = 2.
  return cActor::getTileAt(p, (box[0] + box[2]) / 2 / 30, box[1] / 30 - 1);
}

}  // namespace

// The first matching case wins: crouching, left, right, down, the end of a run, then standing
// still. Jump and item use are allowed first and withdrawn by the cases that forbid them.
bool cOmbrist::handleMoveKeys(cOmbrist* p) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  p->valueD = 0;  // the wall grab is disarmed
  ps.allowLedgeProbe = ps.allowJump = ps.allowItemUse = 1;
  if (p->state == 79) {
    if (leftKey()) crouchMove(p, true);
    else if (rightKey()) crouchMove(p, false);
    if (statics<cActorStatics>().globalModeFlag) {
      ps.allowJump = ps.allowItemUse = 0;
      return true;
    }
    // With up held, a crouched player goes on to the cases below, where standStill() can raise it.
    if (!cGame::isKeyHeld(kUp)) return playerstates::supported(p);
  }
  cActor* target = statics<cActorStatics>().playerTarget;
  if (target && target->type == 73 && target->params && target->params->length > 0 && (*target->params)[0] == 3)
    ps.allowJump = 0;
  if (leftKey()) return sideKey(p, true);
  if (rightKey()) return sideKey(p, false);
  if (cGame::isKeyHeld(kDown) && itemSelectorIdle()) {
    // A standing player goes on to crouch in standStill(); a moving one slides.
    if (p->vx == 0) return standStill(p);
    setAnim(p, 32);
    return true;
  }
  if ((p->state == 12 && ps.runFrames >= 4) || (p->state == 11 && !isAnimOver(p))) {
    setAnim(p, 11);
    return true;
  }
  return standStill(p);
}

bool cOmbrist::standStill(cOmbrist* p) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  p->vx = p->vy = 0;
  if (!playerstates::supported(p)) {
    // A player held by an owner, or in state 284, does not fall for lack of ground.
    if (!p->owner && p->state != 284) {
      startFall(p, 0);
      ps.allowJump = ps.allowItemUse = 0;
    }
    return true;
  }
  if (p->state == 79 && !statics<cActorStatics>().globalModeFlag) {
    // Rising needs a cell code of at most 12 above the head. The keys are then reset so that the
    // held key does not act again at once.
    if (cellAboveHead(p) <= 12 && cGame::isKeyHeld(kUp) && itemSelectorIdle()) {
      setAnim(p, 80);
      cGame::resetKeys();
    }
    return true;
  }
  if (p->state != 2 && cGame::isKeyHeld(kDown) && itemSelectorIdle()) {
    crouchOrLower(p);
    return true;
  }
  if (p->state != 6 && cGame::isKeyHeld(kUp) && isTargetInReach(p) && itemSelectorIdle()) {
    setAnim(p, 6);
    return true;
  }
  // Every 100th frame starts state 1, which then plays to its end. State 81 returns to the crouch
  // in 79 rather than to standing.
  if (statics<KSLibLoopStatics>().frameCounter % 100 == 0) setAnim(p, 1);
  else if (p->state != 1 || isAnimOver(p)) setAnim(p, p->state == 81 ? 79 : 0);
  return true;
}

// Down while standing: into a code-9 cell, over an edge with open space below, or a crouch.
void cOmbrist::crouchOrLower(cOmbrist* p) {
  if (p->belowFeetCode == 9) {
    setAnimAligned(p, 122, 8);
    return;
  }
  // Probes one cell lower and puts y back, but the probed codes stay: below, floorCode and
  // belowFeetCode describe the cells one row further down.
  p->y += 30;
  probeTiles(p);
  p->y -= 30;
  IntArray& box = *p->bodyBox;
  // Looks two columns past the body: facing left with the box edge at 95, column 3 - 2 = 1.
  int col = p->facing == 1 ? box[0] / 30 - 2 : box[2] / 30 + 2;
  bool edge = (p->floorCode == 20 || p->floorCode == 5) && p->belowFeetCode == 0 &&
              getTileAt(p, col, box[3] / 30 + 1) < 12;
  if (edge) setAnimAligned(p, 257, 8);
  else setAnim(p, 78);
}

bool cOmbrist::isTargetInReach(cActor* actor) {
  cActor* t = statics<cActorStatics>().nearTarget;
  const cGameActorStatics& g = statics<cGameActorStatics>();
  if (!t || t == g.leaderActor || t == g.bossActor || !isFacing(actor, t)) return false;
  int dx = t->x - actor->x, dy = t->y - actor->y;
  // The limits are exclusive: 179 px across is in reach, 180 is not.
  return dx > -180 && dx < 180 && dy > -30 && dy < 30;
}
