// The player's states in which another actor leads: hiding in objects and taking enemies down
// from there, hanging on driving actors and in catch zones, riding and jumping between
// platforms, the use spots of objects, the flight that ends in a crash, and being held.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/PlayerStates.h"
#include "runtime/JavaInt.h"

namespace playerstates {

namespace {

constexpr int kPromptIcon = 8, kHidingIcon = 102, kZoneIcon = 1;
constexpr int kNearTarget = 90;  // px across for a take-down from a hiding place
constexpr int kModeHidden = 8;

cActorStatics& actors() { return statics<cActorStatics>(); }
int32_t& hurtCooldown() { return statics<cOmbristStatics>().hurtCooldown; }
bool over(cActor* p) { return cActor::isAnimOver(p); }
bool pressed(int32_t mask) { return cGame::isKeyPressed(mask); }
bool held(int32_t mask) { return cGame::isKeyHeld(mask); }
int frameCount(cActor* p) { return p->sprite ? p->sprite->getAnimFrameCount(p->state) : 0; }
bool stops(cActor* p) {
  p->vx = p->vy = p->ax = p->ay = 0;
  return true;
}

// -1 stands for no icon and so never equals one of the icon numbers used here.
int iconState(const cActor* p) { return p->icon ? p->icon->state : -1; }
// Shows icon `anim` over the player, replacing any other.
void replaceIcon(cOmbrist* p, int anim) {
  // Callers ask for their icon on every tick, so one that is already up is left alone instead of
  // being made anew.
  if (iconState(p) == anim) return;
  cActor::removeIcon(p);
  cActor::showIcon(p, anim, p->x, p->y - 115);
}
void keepIconOverPlayer(cOmbrist* p) {
  // An icon gets its position when it is shown, so it has to be moved along with the player
  // afterwards.
  if (!p->icon) return;
  p->icon->x = p->x;
  p->icon->y = p->y - 115;
}

cActor* platform() { return actors().platformUnderPlayer; }
bool isType66In(const cActor* a, int s1, int s2) { return a && a->type == 66 && (a->state == s1 || a->state == s2); }
int centreX(const IntArray* box) { return box ? ((*box)[0] + (*box)[2]) / 2 : 0; }

// ---- Hiding and take-downs

bool walkToHidingObject(cOmbrist* p) {
  // Set again on each tick of the walk, so it cannot run out on the way. The early exit below and
  // the states 269, 270 and 271 put it back to 0.
  hurtCooldown() = 100;
  cActor* owner = p->owner;
  // Types 27 and 10 can be entered at any time; another owner needs a live enemy in view, or the
  // walk is given up.
  if (!owner || (owner->type != 27 && owner->type != 10 && !cActor::anyLiveEnemyInView())) {
    hurtCooldown() = 0;
    cActor::setAnim(p, 0);
    return false;
  }
  if (!p->onGround) cActor::dropToGround(p);
  int cx = centreX(owner->type == 10 ? owner->bodyBox : owner->attackBox);
  // The walk covers 1024 / 256 = 4 px per frame, so a window of 4 px to each side cannot be
  // stepped over: from 5 px away, one step leaves 1 px and the player snaps to the centre.
  if (java::iabs(cx - p->x) < 5) {
    p->x = cx;
    p->facing = 0;
    if (owner->type == 10) {
      cActor::setAnim(p, 291);
    } else {
      cActor::setAnim(p, 268);
      cActor::setAnim(owner, 1);
    }
  } else if (cx > p->x) {
    p->facing = 0;
    p->vx = 1024;
  } else {
    p->facing = 1;
    p->vx = -1024;
  }
  return false;
}

bool targetNear(cOmbrist* p) {
  cActor* target = actors().playerTarget;
  return target && java::iabs(target->x - p->x) < kNearTarget;
}

// Hidden in an object of type 27 (inType10 false: drawn behind it) or type 10: a key leaves,
// fire with a target near strikes it down. Answers whether the tail runs.
bool hiding(cOmbrist* p, bool inType10) {
  p->vx = p->vy = 0;
  bool tail = inType10;
  // Nothing happens until the entry animation is nearly over: with 10 frames it waits through
  // frame 7 and goes on from frame 8.
  if (!over(p) && p->frame < frameCount(p) - 2) return tail;
  cActor* owner = p->owner;
  if (!owner || owner->type != (inType10 ? 10 : 27)) return tail;
  if (iconState(p) != kHidingIcon && (inType10 || owner->state != 1)) replaceIcon(p, kHidingIcon);
  keepIconOverPlayer(p);
  // Done once, when the player has got in: the layer then keeps this branch from running again,
  // and the keys are read from the next tick on.
  if (!inType10 && owner->state != 2 && p->layer != -2) {
    cActor::setAnim(owner, 2);
    p->layer = -2;  // drawn behind the object
    return tail;
  }
  // Holds the last frame, so the animation does not run out while the player stays hidden.
  p->frame = frameCount(p) - 1;
  p->frameTimer = 0;
  bool near = targetNear(p);
  if (near) replaceIcon(p, kPromptIcon);
  else if (iconState(p) == kPromptIcon) cActor::removeIcon(p);
  // With a target near, other keys do not leave the hiding place; only fire acts. Leaving type 27
  // keeps the owner link, because leaveType27() needs it to finish.
  if (cGame::isAnyKeyButSoftKeys() && !near) {
    if (inType10) {
      cActor::setAnim(p, 285);
      p->owner = nullptr;
    } else {
      cActor::setAnim(owner, 1);
    }
    // Keeps the key that left the hiding place from also acting in the next state.
    cGame::resetKeys();
    cActor::removeIcon(p);
  } else if (pressed(kFire) && near) {
    cActor::removeIcon(p);
    if (inType10) {
      p->owner = nullptr;
    } else {
      // The object is moved to the player, so both animations of the takedown play at one spot.
      owner->x = p->x, owner->y = p->y;
      cActor::setAnim(owner, 3);
    }
    cActor::setAnim(p, 270);
    cGame::playSound(13, 1);
  }
  return tail;
}

bool leaveType27(cOmbrist* p) {
  hurtCooldown() = 0;
  cActor* owner = p->owner;
  // The player is put on its feet and the object changed only when the exit animation has ended;
  // until then the owner link must stay.
  if (over(p) && owner && owner->type == 27) {
    cActor::setAnim(p, 0);
    cActor::dropToGround(p);
    cActor::setAnim(owner, 2);
    p->owner = nullptr;
  }
  return true;
}

bool takedownStrike(cOmbrist* p) {
  hurtCooldown() = 0;
  cActor* target = actors().playerTarget;
  // A target that has vanished ends the strike, as no animation could be matched to it.
  if (!target) {
    cActor::setAnim(p, 0);
    return true;
  }
  cActor::setAnim(target, 133);
  if (over(p)) {
    cActor::setAnim(p, 271);
    cActor::setAnim(target, 145);
    // The time limit that struggle() counts down, set here so that its first tick starts with the
    // full 30.
    p->timer = 30;
  }
  return false;
}

// The struggle: mashing fire finishes the enemy; 30 frames without a press let it go.
bool struggle(cOmbrist* p) {
  hurtCooldown() = 0;
  cActor* target = actors().playerTarget;
  if (!target) {
    cActor::setAnim(p, 0);
    return true;
  }
  cActor::setAnim(target, 134);
  replaceIcon(p, kPromptIcon);
  keepIconOverPlayer(p);
  if (cActor::mashKey(p, kFire)) {
    // Emptied on success so that the next struggle starts from 0.
    p->mashMeter = 0;
    cActor::removeIcon(p);
    // Releases a held frame before the player goes back to standing.
    p->flags &= ~ActorFlag::kAnimStopped;
    cActor::setAnim(p, 0);
    target->health = 0;
    cActor::setAnim(target, 135);
    if (IntArray* stats = statics<cGameActorStatics>().stats; stats && stats->length > 3) {
      ++(*stats)[0];
      ++(*stats)[3];
    }
    return false;  // finished: the enemy is not let go as well
  }
  // The timer runs only while the meter is empty. Otherwise it is set back to 30, and the 30th
  // empty tick in a row brings it to 0 and frees the enemy.
  if (p->mashMeter == 0) {
    if (--p->timer < 1) {
      cActor::removeIcon(p);
      cActor::setAnim(p, 0);
      cActor::setAnim(target, 5);
      // The freed enemy is alive and turned toward the player, unlike in the branch above, where
      // its health is 0.
      target->mode = 1;
      cActor::faceTowardsPlayer(target);
    }
  } else {
    p->timer = 30;
  }
  return false;
}

bool seized(cOmbrist* p) {
  cOmbrist::selectItem(p, 1);
  if (p->bodyBox) cActor::showIcon(p, kPromptIcon, p->x, (*p->bodyBox)[1] - 40);
  stops(p);
  holdLastFrame(p);
  return true;
}

// ---- Driving actors and catch zones

bool onDrivingActor(cOmbrist* p) {
  // The state lasts as long as the attachment; once another part of the game clears it, the player
  // falls.
  if (!p->attached) cActor::startFall(p, 0);
  return true;
}

bool zoneSlide(cOmbrist* p) {
  const cOmbristStatics& ps = statics<cOmbristStatics>();
  // A bottom of 0 means the zone sets no lower end, so only the zone letting go ends the slide,
  // and the fall keeps the current speed. With a bottom, 29 goes on to 28 and 315 to 318 once the
  // player is below it.
  if (ps.zoneCatchBottom == 0) {
    if (ps.zoneCatchMode == -1) cActor::startFall(p, p->vy);  // the zone let go
  } else if (p->y > ps.zoneCatchBottom) {
    cActor::setAnim(p, p->state == 29 ? 28 : 318);
  }
  return true;
}

bool zoneBottom(cOmbrist* p) {
  stops(p);
  if (pressed(kDown)) cActor::startFall(p, 0);
  return true;
}

// ---- Platforms and objects

bool ridePlatform(cOmbrist* p) {
  cActor* pl = platform();
  if (!pl) return false;
  bool moving66 = isType66In(pl, 11, 12);
  // A type-66 actor in state 11 or 12 carries the player at its own y; otherwise the feet go 1 px
  // inside the top of the platform's box.
  p->y = moving66 ? pl->y : (pl->bodyBox ? (*pl->bodyBox)[1] + 1 : pl->y);
  // Type 60 does not wait for the animation to end: the last frame already puts the player on its
  // centre.
  if (pl->type == 60 && p->frame == frameCount(p) - 1) {
    p->x = pl->x;
    cActor::setAnim(p, 0);
  }
  if (over(p)) {
    p->x = moving66 ? pl->x : centreX(pl->bodyBox);
    // Passing 12 twice narrows the test to the one state in which a type-66 platform is held
    // through 228.
    cActor::setAnim(p, isType66In(pl, 12, 12) ? 228 : 0);
  }
  return false;
}

bool facesAttached(const cActor* p) {
  const cActor* a = p->attached;
  // An actor at exactly the player's x counts as being on the right.
  return a && (p->facing == 1 ? a->x < p->x : a->x >= p->x);
}

bool onType66(cOmbrist* p) {
  stops(p);
  if (held(kUp) || held(forwardDiagonal(p))) {
    // The jump goes only away from the attached actor. Its link is cleared, so platformJump()
    // finds no target and makes a free jump, unless a new actor has been attached by then.
    if (!facesAttached(p)) {
      cActor::setAnim(p, 235);
      p->attached = nullptr;
      cActor::removeIcon(p);
    }
  } else if (pressed(kLeft)) {
    p->facing = 1;
  } else if (pressed(kRight)) {
    p->facing = 0;
  }
  if (over(p)) {
    p->y += 8;
    cActor::setAnim(p, 252);
  }
  return false;
}

cActor* platformTarget(const cActor* p) {
  cActor* a = p->attached;
  // An attached actor of another type is no target, so the jump is a free one.
  return a && (a->type == 66 || a->type == 51) ? a : nullptr;
}

// The jump between platforms flies to the attached one in a fixed number of frames.
bool platformJump(cOmbrist* p) {
  cActor* to = platformTarget(p);
  if (p->frame == 1) {
    if (to) {
      int dx = to->x - p->x, dy = to->y - p->y;
      int frames = to->type == 51 ? 10 : 8;
      // Being close on either axis is enough for the short flight. To a type-51 platform 160 px
      // across and 100 px up, 10 frames give vx = 160 * 256 / 10 = 4096, or 16 px per frame. At
      // only 50 px up it takes 5 frames and vx is 8192.
      if (to->type == 51 && (java::iabs(dx) < 90 || java::iabs(dy) < 90)) frames = 5;
      p->vx = java::idiv(java::imul(dx, 256), frames);
      p->vy = java::idiv(java::imul(dy, 256), frames);
    } else {
      p->vx = forward(p, 7168);  // 28 px per frame
      p->vy = -9984;
    }
  }
  // A jump with a target tests neither walls nor ceilings and ends with its animation: 235 goes to
  // 236, 238 to 239.
  if (to) {
    if (over(p)) cActor::setAnim(p, p->state == 235 ? 236 : 239);
    return false;
  }
  cOmbrist::checkAirborneBumps(p);
  if (cActor::isWallContactAhead(p)) {
    p->vx = p->ax = 0;
    cActor::startFall(p, 0);
  }
  if (over(p)) cActor::startFall(p, 0);
  return false;
}

bool arriveOnPlatform(cOmbrist* p) {
  cActor* to = p->attached;
  // A type-51 platform in state 8 does not take a player who is at its height or above: the
  // contact is cleared and the player falls.
  if (to && to->type == 51 && to->state == 8 && p->y <= to->y) {
    actors().platformUnderPlayer = nullptr;
    cActor::startFall(p, 0);
  } else {
    p->ay = 512;
  }
  return false;
}

bool landedOnPlatform(cOmbrist* p) {
  if (over(p)) {
    cActor* pl = platform();
    cActor::setAnim(p, isType66In(pl, 12, 12) ? 228 : 0);
    p->vx = p->vy = 0;
    // On type 51 the player stays where it landed; other platforms draw it to their own x.
    if (pl && pl->type != 51) p->x = pl->x;
  }
  return false;
}

bool useSpotRise(cOmbrist* p) {
  p->vy = -1792;
  if (over(p)) {
    // State 215 needs this zero: airborne() gives its upward kick when vy is 0.
    p->vy = 0;
    cActor::setAnim(p, 215);
  }
  return false;
}

bool useSpotDash(cOmbrist* p) {
  // Only frames 2 and 3 move, at 7680 / 256 = 30 px per frame.
  p->vx = p->frame == 2 || p->frame == 3 ? forward(p, 7680) : 0;
  if (scanAhead(p) != 0) cActor::startFall(p, 0);
  if (over(p)) {
    p->vx >>= 1;
    cActor::setAnim(p, 217);
    // Freezes state 217 on its first frame until useSpotStop() finds the floor and clears the
    // flag.
    p->flags |= ActorFlag::kAnimStopped;
  }
  return false;
}

bool useSpotStop(cOmbrist* p) {
  // The frozen animation stays at frame 0, so this pull acts on each tick until the player lands.
  if (p->frame == 0) p->ay = 2048;
  if (!p->onGround && p->floorCode != 5) {
    if (over(p)) cActor::setAnim(p, 0);
    return false;
  }
  p->onSlope = 1;
  cActor::collideWithMap(p, true);
  // Lets the landing animation play, at whose end the player stands.
  p->flags &= ~ActorFlag::kAnimStopped;
  stops(p);
  if (over(p)) cActor::setAnim(p, 0);
  return false;
}

// Flight with a crash at the first wall or floor: the crash effect plays out, then death.
bool crashFlight(cOmbrist* p) {
  cActorStatics& a = actors();
  p->ay = 128;
  // Caps only the fall, at 2 px per frame. A press of up gives 8 px per frame upward, which the
  // pull of 128 uses up in 2048 / 128 = 16 frames.
  if (p->vy > 512) p->vy = 512;
  p->vx = forward(p, 2560);
  if (pressed(kUp)) p->vy = -2048;
  if (cActor::isWallContactAhead(p) || p->floorCode >= 12 || p->floorCode == 5) {
    p->vx = 0;
    ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
    if (sprites && sprites->length > 34 && (*sprites)[34]) {
      // The first tick of contact creates the effect, and later ticks wait for it to end. Its
      // pointer must be cleared after removal, or the next crash would take it for one still
      // playing.
      if (!a.crashEffect && p->bodyBox) {
        int x = p->facing == 1 ? (*p->bodyBox)[0] : (*p->bodyBox)[2];
        a.crashEffect = cActor::create(8, 34, 4, p->facing, x, p->y, 300);
      } else if (a.crashEffect && over(a.crashEffect)) {
        cGame::removeActor(a.crashEffect);
        a.crashEffect = nullptr;
        p->vy = p->ay = 0;
        cActor::setAnim(p, 50);
      }
    }
  }
  if (statics<cOmbristStatics>().inPromptZone) cActor::showIcon(p, kZoneIcon, p->x, p->y - 60);
  else cActor::removeIcon(p);
  return false;
}

}  // namespace

void leaveHidingPlace(cOmbrist* p) {
  cActorStatics& a = actors();
  // Without a hiding place the mode and layer stay untouched, so other states may call this
  // freely.
  if (!a.hidingPlace) return;
  p->mode &= ~kModeHidden;
  p->layer = 100;
  a.hidingPlace = nullptr;
}

// This list and the switch in objectState() must be changed together. The states 225, 244, 250,
// 294, 310 and 313 have no case there and fall to its default, which leaves the player to the
// actor holding it.
bool isObjectState(int state) {
  switch (state) {
    case 267: case 268: case 291: case 269: case 270: case 271: case 89: case 110: case 284:
    case 225: case 244: case 250: case 294: case 310: case 313:
    case 27: case 29: case 315: case 28: case 318:
    case 209: case 228: case 235: case 238: case 236: case 239: case 237: case 240: case 214: case 216: case 217:
    case 317:
      return true;
    default:
      return false;
  }
}

bool objectState(cOmbrist* p) {
  switch (p->state) {
    case 267: return walkToHidingObject(p);
    case 268: return hiding(p, false);
    case 291: return hiding(p, true);
    case 269: return leaveType27(p);
    case 270: return takedownStrike(p);
    case 271: return struggle(p);
    case 89: return seized(p);
    case 110: case 284:
      holdLastFrame(p);
      return true;
    case 27: return onDrivingActor(p);
    case 29: case 315: return zoneSlide(p);
    case 28: case 318: return zoneBottom(p);
    case 209: return ridePlatform(p);
    case 228: return onType66(p);
    case 235: case 238: return platformJump(p);
    case 236: case 239: return arriveOnPlatform(p);
    case 237: case 240: return landedOnPlatform(p);
    case 214: return useSpotRise(p);
    case 216: return useSpotDash(p);
    case 217: return useSpotStop(p);
    case 317: return crashFlight(p);
    default: return false;  // held by another actor
  }
}

}  // namespace playerstates
