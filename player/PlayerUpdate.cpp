// The per-frame behaviour of the player on foot: a prologue every frame, one handler per state,
// and a tail that acts on the permissions the handler granted.

#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "player/PlayerStates.h"
#include "runtime/JavaInt.h"

using namespace playerstates;

namespace {

// These are bits combined in `mode` with the small values 0 to 3, so tests on them mask the field
// instead of comparing it.
constexpr int kModeHidden = 8, kModeNoItemUse = 4, kModeTimedHold = 0x10, kModeTimedMeter = 0x100;
constexpr int kMeterFull = 120, kHoldMillis = 3000;
// Speeds are in 1/256 px per frame: 7680 / 256 = 30, the size of one map cell.
constexpr int kMaxFallSpeed = 7680;  // 30 px per frame

cActorStatics& actors() { return statics<cActorStatics>(); }
cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }
bool pressed(int32_t mask) { return cGame::isKeyPressed(mask); }
bool held(int32_t mask) { return cGame::isKeyHeld(mask); }
bool itemSelectorBusy() { return statics<cGameHudStatics>().itemBlinkTimer > 0; }

// No bounds check is made here, so callers go through hasParam first. The reference lets them
// write the value back into the actor.
int32_t& param(cActor* a, int i) { return (*a->params)[i]; }
bool hasParam(const cActor* a, int i) { return a && a->params && a->params->length > i; }

// Debug free move: 20 px per frame with the first direction key down, no physics.
void freeMove(cOmbrist* p) {
  p->vx = p->vy = 0;
  auto down = [](int32_t mask) { return pressed(mask) || held(mask); };
  if (down(kLeft)) p->x -= 20;
  else if (down(kRight)) p->x += 20;
  else if (down(kUp)) p->y -= 20;
  else if (down(kDown)) p->y += 20;
}

// The script of the first ambient actor; a level without one gets a zone without a script.
int ambientScriptId() {
  ObjectArray* ambient = statics<cGameActorStatics>().ambientActors;
  auto* first = ambient && ambient->length > 0 ? static_cast<cActor*>((*ambient)[0]) : nullptr;
  return hasParam(first, 4) ? param(first, 4) : -1;
}

// The timed mode alternates a meter phase (bit 0x100, params[1] counting down from 120) with a
// hold phase (bit 0x10, params[0] milliseconds).
void stepTimedMode(cOmbrist* p) {
  if (!hasParam(p, 1)) return;
  bool globalMode = actors().globalModeFlag;
  if (p->mode & kModeTimedMeter) {
    // The switch to the hold phase does not end the call: the meter can still drop from 120 to 119
    // below, and the hold block then runs at once. Left at 120, the meter would end the next meter
    // phase immediately.
    if (param(p, 1) >= kMeterFull) {
      if (globalMode) cActor::spawnTriggerZone(p, ambientScriptId(), 0, 0, -1, -1);
      p->mode = (p->mode & ~kModeTimedMeter) | kModeTimedHold;
    }
    // The meter stands still while the global mode is on and the hidden bit is not set.
    if (!(globalMode && !(p->mode & kModeHidden)) && param(p, 1) > 0) --param(p, 1);
  }
  if (p->mode & kModeTimedHold) {
    // A value of 0 or less means the hold is just starting. With a frame time of 50 ms, 3000 ms
    // lasts 60 calls before the bits swap back.
    if (param(p, 0) <= 0) param(p, 0) = kHoldMillis;
    param(p, 0) = java::isub(param(p, 0), statics<KSLibLoopStatics>().frameTime);
    if (param(p, 0) <= 0) p->mode = (p->mode & ~kModeTimedHold) | kModeTimedMeter;
  }
}

// A finishing move's still frame ends when the player has left the move.
void settleMeleeOpponent(cOmbrist* p) {
  // A reference to the shared pointer, so clearing it here clears it for everyone.
  cActor*& opponent = actors().meleeOpponent;
  int s = p->state;
  if (statics<cGameHudStatics>().stillFrameRequested && s != 183 && s != 184 && s != 311) {
    cGame::endStillFrame();
    cActor::stopSlowMotion();
    if (opponent) {
      opponent->health = 0;
      cActor::resetGuardState(opponent);
      opponent = nullptr;
    }
  } else if (opponent && cActor::removeIconIfDead(opponent)) {
    opponent = nullptr;
  }
}

// A type-72 target with params[0] 1 is out of the chain's reach beyond its params[3].
bool beyondChainReach(cOmbrist* p, cActor* target) {
  if (target->type != 72 || !hasParam(target, 3) || param(target, 0) != 1 || !p->bodyBox) return false;
  // Measured from the top of the body box, whereas the scan's first range test uses the player's
  // own y.
  return cGame::approxDistance(target->x - p->x, target->y - (*p->bodyBox)[1]) >= param(target, 3);
}

void throwChainOnFire(cOmbrist* p) {
  cActorStatics& a = actors();
  cActor* target = a.interactionTarget;
  if (!pressed(kFire) || !(playerState().ownedItems & 4) || !target) return;
  // A faced enemy target takes precedence over the hook, so fire does not throw the chain then.
  if (a.playerTarget && cActor::isFacing(p, a.playerTarget)) return;
  if (!p->onGround && !cOmbrist::canAimFromState(p, p->state)) return;
  if (!cActor::isActive(target) || beyondChainReach(p, target)) return;
  // The player is stopped before the throw so that no earlier motion carries into it.
  p->vx = p->vy = p->ay = 0;
  cOmbrist::throwChainAtTarget(p);
  playerState().allowItemUse = 0;
}

// Guards, timers, map collision and targeting; false when the update stops here.
bool prologue(cOmbrist* p) {
  cGameActorStatics& game = statics<cGameActorStatics>();
  cOmbristStatics& ps = playerState();
  if (game.playerFrozen) return false;
  if (game.cutsceneActor && !(p->flags & ActorFlag::kCutsceneProof)) return false;
  if (ps.debugFreeMove) {
    freeMove(p);
    return false;
  }
  cGame::updatePlayerFrontRect();
  if (game.companionActor) cActor::followPlayerUntilAnimEnds(game.companionActor);
  stepTimedMode(p);
  // Positive vy points down, as the fall cap below shows, so the flag is 0 while descending and 1
  // while ascending; at vy 0 it keeps its last value.
  if (p->vy > 0) p->workFlag1 = 0;  // rising
  else if (p->vy < 0) p->workFlag1 = 1;
  int32_t& dropLimit = actors().dropThroughLimit;
  // The limit set by a jump from a type-51 platform ends once the player is below it or back in a
  // ground state; 0 means none is active.
  if (dropLimit && (p->y > dropLimit || cOmbrist::isGroundState(p->state))) dropLimit = 0;
  if (actors().hurtFlash > 0) --actors().hurtFlash;
  if (cOmbrist::isPlayerDead()) cActor::setAnim(p, 50);
  if (p->vy > kMaxFallSpeed) {
    p->vy = kMaxFallSpeed;
    // Counts consecutive frames at the speed cap; one slower frame sets it back to 0.
    ++ps.clampedFallFrames;
  } else {
    ps.clampedFallFrames = 0;
  }
  // Without an alert, modes 0 and 1 become 2. With one, higher modes gain bit 0, so 2 becomes 3
  // and the timed bits survive.
  if (game.combatAlert <= 0) {
    if (p->mode <= 1) p->mode = 2;
  } else if (p->mode > 1) {
    p->mode |= 1;
  }
  cActor::collideWithMap(p, cOmbrist::usesMapPushOut(p));
  // Permissions last one frame: they are cleared before dispatch, so a handler has to grant again
  // whatever tail may act on. inLeapZone is not among them.
  ps.allowLedgeProbe = ps.allowJump = ps.allowItemUse = ps.allowLedgeGrab = 0;
  ps.allowDropDown = ps.allowWallGrabArm = ps.allowBarGrab = 0;
  settleMeleeOpponent(p);
  // Targets are refreshed before the fire key is read, so the throw works on this frame's hook
  // point.
  cOmbrist::updateAutoTargets(p);
  throwChainOnFire(p);
  return true;
}

// A state without a handler of its own ends with its animation.
bool defaultHandler(cOmbrist* p) {
  // handleMoveKeys is tried first when the animation ends, and the fall starts if it reports
  // false.
  if (cActor::isAnimOver(p) && !playerState().fallingOut && !cOmbrist::handleMoveKeys(p)) cActor::startFall(p, 0);
  return true;
}

// The result tells updateType0 whether tail runs. Single states are matched before the wall, item
// attack and object groups, so a state listed here never reaches those.
bool dispatch(cOmbrist* p) {
  switch (p->state) {
    case 0: case 1: case 7: case 11: case 26: case 79: return standing(p);
    case 12: return run(p);
    case 5: return landed(p);
    case 6: return guardStance(p);
    case 8: return struckBack(p);
    case 9: case 10: return pushedBack(p);
    case 17: return jumpWindUp(p);
    case 32: return slide(p);
    case 199: return crawl(p);
    case 49: return gettingUp(p);
    case 56: return struggleEnd(p);
    // Nothing to do in these states, but tail still runs.
    case 59: case 65: return true;
    case 78: case 80: return crouchTransition(p);
    case 90: return stunned(p);
    case 91: return shortStop(p);
    case 122: return intoNarrowCell(p);
    case 152: return leapLanding(p);
    case 283: return recovery(p);
    case 257: return lowerOverEdge(p);
    case 311: case 312: return handBack(p);
    case 21: case 233: return takeOff(p);
    case 22:
      leaveHidingPlace(p);
      return airborne(p);
    case 18: case 19: case 20: case 23: case 24: case 25: case 36: case 157: case 215: return airborne(p);
    case 35: case 43: case 150: return falling(p);
    case 148: return leapCrouch(p);
    case 149: return leap(p);
    case 156: return leapStart(p);
    case 165: return thrownUp(p);
    case 242: case 243: return knockedUp(p);
    case 146: return intoPit(p);
    case 147: return fallingOut(p);
    case 252: return dropThrough(p);
    case 50: case 241: return dead(p);
    case 67: case 68: case 69: case 112: case 113: case 114: case 115: return combo(p);
    case 183: case 184: case 205: return finishingBlow(p);
    case 272: case 273: case 274: case 275: case 292: return chainThrown(p);
    case 277: case 293: return chainSwing(p);
    case 298: return chainAtGuard(p);
    default: break;
  }
  if (isWallState(p->state)) return wallState(p);
  if (isItemAttackState(p->state)) return itemAttackState(p);
  if (isObjectState(p->state)) return objectState(p);
  return defaultHandler(p);
}

// The cell just above the body box's top at its centre column.
int cellAboveHead(cOmbrist* p) {
  const IntArray& box = *p->bodyBox;
  // A box from x 100 to 130 with its top at 65 gives column 3 and row 1. The caller must have
  // checked bodyBox.
  return cActor::getTileAt(p, (box[0] + box[2]) / 2 / 30, box[1] / 30 - 1);
}

// A type-66 platform in state 11 or 12 keeps a player facing its attached actor from jumping.
bool facingAttachedOnMovingPlatform(cOmbrist* p) {
  cActor* platform = platformOfType(66);
  if (!platform || (platform->state != 11 && platform->state != 12) || !p->attached) return false;
  return p->facing == 1 ? p->attached->x < p->x : p->attached->x >= p->x;
}

// Up or the forward diagonal starts a jump, the backward diagonal a back flip, a double press
// away from the facing a dodge while a guard is engaged. False when the update stops here.
bool startJumps(cOmbrist* p) {
  const cGameActorStatics& game = statics<cGameActorStatics>();
  if (pressed(kUp) || pressed(forwardDiagonal(p))) {
    p->vy = 0;
    int s = p->state;
    if (s == 79 || s == 32 || s == 199) {
      // From these low states a jump needs a cell code of 12 or less overhead. If it is higher,
      // the state stays but the horizontal speed is still cleared below.
      if (p->bodyBox && cellAboveHead(p) <= 12) cActor::setAnim(p, 21);
    } else if (facingAttachedOnMovingPlatform(p)) {
      return false;
    } else if (!supported(p)) {
      cActor::setAnim(p, pressed(kUp) ? 233 : 22);
    } else {
      cActor::setAnim(p, 233);
      // Lets the drop-through limit sit 30 px below the take-off height; prologue clears it.
      if (platformOfType(51)) actors().dropThroughLimit = p->y + 30;
    }
    // State 233 alone keeps its horizontal speed; the other outcomes of the key press start from a
    // standstill.
    if (p->state != 233) p->vx = 0;
  } else if (pressed(backwardDiagonal(p))) {
    cActor* near = actors().nearTarget;
    // The flip is refused while a near target other than the leader or boss exists.
    if (!near || near == game.leaderActor || near == game.bossActor) {
      p->vy = 0;
      cActor::setAnim(p, 20);
    }
    if (p->state != 233) p->vx = 0;
  } else if (!held(kUp) && cGame::isKeyDoublePressed(p->facing == 1 ? kRight : kLeft) && game.combatAlert > 0) {
    cActor::setAnim(p, 25);
    p->vx = p->vy = 0;
  }
  return true;
}

// In a leap zone up, the forward diagonal or the floor's end ahead starts the leap.
bool leapStarts(cOmbrist* p) {
  return pressed(kUp) || pressed(forwardDiagonal(p)) || (p->bodyBox && !cActor::isWallOrLedgeAhead(p, false));
}

// The order matters: death comes first and ends the call, the bans on jumping come before the
// jump, and a leap start returns before ordinary jumps, ledges and drops are looked at.
void tail(cOmbrist* p) {
  cOmbristStatics& ps = playerState();
  cActorStatics& a = actors();
  if (p->state != 9 && p->carried && p->carried->state == 14) p->carried = nullptr;
  bool deadlyCell = p->floorCode == 2 || p->headCode == 2 || cActor::isOnDeadlyTile(p);
  // A platform under the player shields from deadly cells.
  if (deadlyCell && !a.platformUnderPlayer) {
    p->vy = p->ay = 0;
    if (ps.playerHealth && ps.playerHealth->length > 1) (*ps.playerHealth)[1] = 0;
    cActor::setAnim(p, 50);
    return;
  }
  if (p->headCode == 6 || p->floorCode == 6) cActor::onEvent(p, 18, 0, 0, p);
  if (p->onGround || platformOfType(51) || platformOfType(15) || platformOfType(43)) cOmbrist::cycleItem(p);
  // The keys serve the item selector while it blinks, so jump and leap are both withdrawn.
  if (itemSelectorBusy()) ps.inLeapZone = ps.allowJump = 0;
  if (p->mode == 0) p->mode = 1;
  // A one-shot block: the bit is used up here and suppresses item use for this frame.
  if (p->mode & kModeNoItemUse) {
    p->mode &= ~kModeNoItemUse;
  } else if (ps.allowItemUse && !itemSelectorBusy() && !a.globalModeFlag && !ps.actionsLocked) {
    cOmbrist::useItem(p);
  }
  if (p->headCode == 7 || p->headCode == 9) ps.allowJump = 0;
  // States 148 to 150 are the leap itself, so they are left out to keep it from restarting. The
  // sign of leapSpeed, not the player's facing, sets the direction.
  if (ps.inLeapZone && leapStarts(p) && (p->state < 148 || p->state > 150) && p->onGround) {
    if (ps.leapSpeed > 0) p->facing = 0;
    else if (ps.leapSpeed < 0) p->facing = 1;
    cActor::setAnim(p, 148);
    ps.inLeapZone = 0;
    return;
  }
  if (cOmbrist::isTargetInReach(p)) ps.allowJump = 0;
  if (ps.allowJump && !ps.actionsLocked && !startJumps(p)) return;
  bool narrowOverhead = (p->headCode == 9 || p->underHeadCode == 9) && p->aboveFeetCode == 9;
  // The near probe runs first and the far one only if it fails. Both place the player themselves,
  // so what remains is to stop the motion.
  if (ps.allowLedgeProbe && !narrowOverhead && ps.allowLedgeGrab &&
      (cOmbrist::tryGrabLedgeAhead(p) || cOmbrist::tryGrabLedgeFarAhead(p)))
    p->vx = p->vy = p->ay = 0;
  if (ps.allowDropDown && pressed(kDown)) {
    cActor::startFall(p, 3840);
    if (p->carried && p->carried->type == 14) cActor::releaseCarried(p);
  }
  if (ps.allowWallGrabArm && (pressed(kUp | kUpRight | kUpLeft) || held(kUp | kUpRight | kUpLeft))) p->valueD = 1;
  if (ps.allowBarGrab && p->headCode == 5 && p->bodyBox) {
    cActor::setAnim(p, 280);
    p->vx = p->vy = p->ax = p->ay = 0;
    // Snaps y to the middle of the cell that holds the top of the box: a top at 100 gives 90 + 15
    // = 105.
    p->y = (*p->bodyBox)[1] / 30 * 30 + 15;
  }
}

}  // namespace

namespace playerstates {

// A platform counts as support even when onGround is not set.
bool supported(const cActor* p) { return p->onGround || statics<cActorStatics>().platformUnderPlayer; }

cActor* platformOfType(int type) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  return platform && platform->type == type ? platform : nullptr;
}

// Stops the animation once it is over; the flag is not cleared here.
void holdLastFrame(cActor* p) {
  if (cActor::isAnimOver(p)) p->flags |= ActorFlag::kAnimStopped;
}

}  // namespace playerstates

// Both results short-circuit: a false from prologue skips the state handler and tail, and a false
// from the handler skips tail, so the permissions it granted go unused.
void cOmbrist::updateType0(cOmbrist* player) {
  if (prologue(player) && dispatch(player)) tail(player);
}
