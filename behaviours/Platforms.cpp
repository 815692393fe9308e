// The actors that carry the player: type 51, a platform or carrier moved by its own script that
// the player lands on, boards and jumps from to the next; and type 43, a platform to land on with
// a hang at its edges, or a mount ridden in a fixed stance. The carry prompt picks the carrier
// the player's action jumps to.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameKeyStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::player;

constexpr int kUpLeftKey = 0x2;   // '1'
constexpr int kUpRightKey = 0x8;  // '3'
constexpr int kCarrierType = 51;
constexpr int kRisingType = 66;
constexpr int kIconAbove = 115;

// Type-51 states.
constexpr int kResting = 0;
constexpr int kMoving = 1;
constexpr int kFinished = 2;
constexpr int kOperated = 6;
constexpr int kReady = 8;

// The player's states read here.
constexpr int kTakingOff = 235;
constexpr int kEnteringDoor = 284;

cActorStatics& actors() { return statics<cActorStatics>(); }

bool touchesPlayer(cActor* a) {
  cActor* p = player();
  return p && cActor::rectsOverlap(p->bodyBox, a->bodyBox);
}

bool isCarrier(cActor* a) { return cActor::isVulnerableTo(nullptr, a); }
// Once the player has an attached carrier, checkCarryPrompt lets another replace it only if this
// answers true.
bool isReadyCarrier(cActor* a) {
  return (a->type == kCarrierType && a->state == kReady) || (a->type == kRisingType && a->state == 13);
}

// The player jumps between carriers in these states; the platform neither carries it nor
// offers a carrier then.
bool isCarrierJump(int state) { return state == 235 || state == 236 || state == 238 || state == 239; }
// The platform is not left in these.
bool keepsPlatform(int state) { return state == 50 || state == 9; }

// Box slots run left, top, right, bottom, and y grows downwards, so a smaller y is higher. None of
// these helpers checks for null; updateType43 tests both body boxes before it reaches them.
int left(cActor* a) { return (*a->bodyBox)[0]; }
int top(cActor* a) { return (*a->bodyBox)[1]; }
int right(cActor* a) { return (*a->bodyBox)[2]; }
int bottom(cActor* a) { return (*a->bodyBox)[3]; }
int middleY(cActor* a) { return (top(a) + bottom(a)) / 2; }

void stop(cActor* a) { a->vx = a->vy = a->ax = a->ay = 0; }
// Speeds are in 256ths of a pixel: a vx of 768 shifts the player 3 px. The shift rounds down, so
// -100 still moves it 1 px left. Only x is handled here; updatePlatformLanding sets the height.
void carry(cActor* platform, cActor* p) {
  cActor::updateRects(platform);
  p->x += platform->vx >> 8;
}
// Clears the shared slot without looking at whose it is, so callers first check that this platform
// is the one holding the player.
void leave(cActor* platform) {
  actors().platformUnderPlayer = nullptr;
  cActor::removeIcon(platform);
}

// A stopped platform rests; one still under way moves on.
void settle(cActor* platform) { cActor::setAnim(platform, platform->vx == 0 && platform->vy == 0 ? kResting : kMoving); }

// Landing needs an empty platformUnderPlayer, so one platform cannot take the player from another.
// States 235 to 240 are left out because jumps between carriers end in arriveOn. A falling player
// already below the bottom edge still lands if this platform was recorded as platformBelowPlayer
// and the boxes overlap.
bool canLandOn51(cActor* platform, cActor* p) {
  int s = p->state;
  bool towards = p->y < bottom(platform) || (p->vy > 0 && actors().platformBelowPlayer == platform);
  return towards && !actors().platformUnderPlayer && s != 146 && (s < 235 || s > 240) && s != 0 &&
         !cOmbrist::isPlayerDead() && touchesPlayer(platform) && platform->state != kReady;
}

void land51(cActor* platform, cActor* p) {
  stop(p);
  cActor::setAnim(p, 0);
  actors().dropThroughLimit = 0;
  actors().platformUnderPlayer = platform;
}

// arrives admits only states 236 and 239, so the second choice stands for 239. Moving on to 237 or
// 240 also keeps the arrival from being repeated at the next update.
void arriveOn(cActor* platform, cActor* p) {
  cActor::setAnim(p, p->state == 236 ? 237 : 240);
  p->vx = p->vy = 0;
  actors().platformUnderPlayer = platform;
}

// Unlike an ordinary landing, an arrival may replace another platform in the slot. If a carrier is
// attached it must be this one, so carriers crossed on the way do not catch the player.
bool arrives(cActor* platform, cActor* p) {
  return actors().platformUnderPlayer != platform && platform->state != kReady &&
         (!p->attached || p->attached == platform) && touchesPlayer(platform) && (p->state == 236 || p->state == 239);
}

// Facing 1 is left, and the target must lie on the faced side: facing 1 at x 200, a carrier at 120
// passes and one at 260 does not. A carrier at exactly the player's x counts as being to the
// right.
bool takesOff(cActor* platform, cActor* p) {
  int diagonal = p->facing == 1 ? kUpLeftKey : kUpRightKey;
  if (!cGame::isKeyPressed(KeyBits::kUpMask) && !cGame::isKeyPressed(diagonal)) return false;
  bool from = actors().platformUnderPlayer == platform || cActor::touchesPlayerInState(platform);
  cActor* to = p->attached;
  return from && !isCarrierJump(p->state) && to && (p->facing == 1) == (to->x < p->x) &&
         !cOmbrist::isTargetInReach(p) && (p->state == 0 || p->state == 1 || p->state == 12);
}

// With the player aboard, state 154 is set again at each update until the player reaches 78 or 79,
// and 79 ends the operation. Without the player, the end of the animation is enough.
void updateOperated(cActor* platform, cActor* p) {
  if (actors().platformUnderPlayer != platform) {
    if (cActor::isAnimOver(platform)) settle(platform);
    return;
  }
  cActor::showIcon(platform, 6, p->x, p->y - kIconAbove);
  if (p->state == 79) {
    cActor::removeIcon(platform);
    settle(platform);
  } else if (p->state != 78) {
    cActor::setAnim(p, 154);
  }
}

void updateFinished(cActor* platform) {
  cActor::removeIcon(platform);
  if (!touchesPlayer(platform)) {
    platform->flags &= ~ActorFlag::kAlwaysAwake;
    if (actors().platformUnderPlayer == platform) leave(platform);
  }
  if (cActor::isAnimOver(platform)) platform->flags |= ActorFlag::kAnimStopped | ActorFlag::kDormant;
}

void updateByState51(cActor* platform, cActor* p) {
  switch (platform->state) {
    case kResting: case kMoving:
      if (actors().platformUnderPlayer == platform && platform->state == kMoving && platform->frame == 0 &&
          platform->frameTimer == 0)
        cGame::playSound(24, 1);  // the first tick of the move
      cActor::updatePlatformLanding(platform);
      return;
    case kFinished: updateFinished(platform); return;
    case kOperated: updateOperated(platform, p); return;
    default: return;
  }
}

}  // namespace

// The test for leaving comes before the one for landing, so the slot is already empty when a
// platform updated later looks for the player. The prompt runs before takesOff, which needs the
// attached carrier it chooses.
void cActor::updateType51(cActor* platform) {
  cActor* p = player();
  if (!p || p->state == kEnteringDoor) return;
  if (isScriptRunning(platform)) updateScript(platform);
  // The platform stays held through 235 and 238 even without overlap; in 236 and 239 it is let go
  // as soon as the boxes part.
  if (actors().platformUnderPlayer == platform && !touchesPlayer(platform) && p->state != 235 && p->state != 238 &&
      !keepsPlatform(p->state))
    leave(platform);
  if (!statics<cOmbristStatics>().fallingOut && canLandOn51(platform, p)) land51(platform, p);
  // The attached carrier is the goal of a jump, so no new one is sought on the way. The exception
  // is a platform that holds the player and is still attached, which checkCarryPrompt can then
  // detach.
  if (!isCarrierJump(p->state) || (actors().platformUnderPlayer == platform && p->attached == platform))
    checkCarryPrompt(platform);
  if (arrives(platform, p)) arriveOn(platform, p);
  // The player's behaviour carries out the jump to the attached carrier.
  if (takesOff(platform, p)) setAnim(p, kTakingOff);
  if (actors().platformUnderPlayer == platform) carry(platform, p);
  updateByState51(platform, p);
}

// In states 0 and 1 the player is carried here as well as by the platform's update.
void cActor::updatePlatformLanding(cActor* platform) {
  cActor* p = player();
  if (!p) return;
  cActorStatics& s = actors();
  bool fallingOut = statics<cOmbristStatics>().fallingOut;
  // This only records the platform as the one below; the landing itself is decided by canLandOn51,
  // which reads the record.
  bool fallingOnto = !fallingOut && (p->state == 43 || p->state == 35) && p->vy > 0 && left(platform) < p->x &&
                     p->x < right(platform) && p->y <= bottom(platform);
  bool droppingOnto = fallingOut && touchesPlayer(platform) && !s.platformUnderPlayer;
  // A platform erases only its own record, so the updates of other platforms do not wipe it.
  if (!fallingOnto && !droppingOnto && s.platformBelowPlayer == platform) s.platformBelowPlayer = nullptr;
  if ((fallingOnto || droppingOnto) && s.platformBelowPlayer != platform && !(p->flags & ActorFlag::kScriptMark))
    s.platformBelowPlayer = platform;
  if (s.platformUnderPlayer != platform) return;
  if (!touchesPlayer(platform) && !keepsPlatform(p->state)) {
    platform->flags &= ~ActorFlag::kAlwaysAwake;
    leave(platform);
    return;
  }
  if (isCarrierJump(p->state)) return;
  carry(platform, p);
  // Four pixels below the top edge, so a top of 300 gives 304: the feet stay inside the box
  // instead of on its border.
  p->y = top(platform) + 4;
}

namespace {

// The carrier becomes the action target unless one of a higher priority (a lower number) holds.
void offerAsActionTarget(cActor* carrier) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  // Priority 0 blocks the offer, while an equal priority of 1 gives way to a different carrier.
  // For the same carrier nothing is done, so the rectangle is copied only when the target changes.
  if ((k.actionTarget && k.actionTarget->id == carrier->id) || k.actionTargetPriority < 1) return;
  k.actionTargetPriority = 1;
  k.actionTarget = carrier;
  IntArray* box = carrier->type == kCarrierType ? carrier->boundsBox : carrier->bodyBox;
  if (!k.actionTargetRect) k.actionTargetRect = newIntArray(4);
  for (int i = 0; box && k.actionTargetRect && i < 4; ++i) (*k.actionTargetRect)[i] = (*box)[i];
}

bool bothReady(cActor* a, cActor* b) {
  return (a->type == kCarrierType && a->state == kReady && b->type == kCarrierType && b->state == kReady) ||
         (a->type == kRisingType && a->state == 13 && b->type == kRisingType && b->state == 13);
}

}  // namespace

// k is the platform the player touches. An attached carrier that is still in front is kept and
// offered; otherwise it is detached and the drawn actors are searched. A newly attached carrier
// becomes the action target only at a later call.
void cActor::checkCarryPrompt(cActor* k) {
  cActor* p = player();
  if (!p || !touchesPlayer(k) || !isCarrier(k)) return;
  if (cActor* a = p->attached) {
    if (a != k && isCarrier(a) && isInFrontOfPlayer(nullptr, a)) {
      offerAsActionTarget(a);
      return;
    }
    setAttachedActor(p, nullptr);
    cGameKeyStatics& keys = statics<cGameKeyStatics>();
    if (keys.actionTarget && keys.actionTarget->id == k->id) cGame::clearActionTarget();
  }
  bool walking = true;
  actorlists::forEachDrawn([&](cActor* d) {
    if (!walking || d == k || !isCarrier(d) || !isInFrontOfPlayer(nullptr, d)) return;
    // The first match is attached, and later ones replace it only when ready. A ready type 51 ends
    // the search, but a ready type 66 can still be replaced.
    if ((p->attached && !isReadyCarrier(d)) || bothReady(d, k)) return;
    setAttachedActor(p, d);
    if (d->type == kCarrierType && d->state == kReady) walking = false;
    else if (k->type != kCarrierType) showIcon(k, 1, k->x, k->y - kIconAbove);
  });
}

namespace {

// The first time the player is on the platform it starts to move.
void startOwnScript(cActor* platform) {
  // The first parameter holds the script to start, and -1 means none. It is overwritten with -1
  // after the start, so later landings do not restart the script.
  if (!platform->params || platform->params->length < 1 || (*platform->params)[0] == -1) return;
  int index = cGame::findScriptIndex((*platform->params)[0]);
  cActor::setScript(platform, index);
  cActor::startScript(platform, platform->scriptId);
  (*platform->params)[0] = -1;
}

void markBelow(cActor* platform, cActor* p) {
  cActorStatics& s = actors();
  bool over = (left(platform) < p->x && p->x < right(platform)) || cActor::rectsOverlap(platform->bodyBox, p->bodyBox);
  // With the platform at y 600, a player at 400 is near enough and one at 350 is not.
  if (over && std::abs(p->y - platform->y) < 240 && p->y < bottom(platform) && cActor::isScriptRunning(platform))
    s.platformBelowPlayer = platform;
  else if (s.platformBelowPlayer == platform)
    s.platformBelowPlayer = nullptr;
}

// The upper half takes the landing; the lower half or a landing beside it hangs at its edge.
void landOn43(cActor* platform, cActor* p) {
  // With top 300 and bottom 340 the middle is 320: a player at 310 lands and is set to 300, one at
  // 330 hangs.
  if (left(platform) <= p->x && p->x <= right(platform) && p->y <= middleY(platform)) {
    actors().platformUnderPlayer = platform;
    p->ay = p->vy = p->vx = 0;
    cActor::setAnim(p, 0);
    p->y = top(platform);
  } else {
    cActor::landPlayerOnPlatform(platform);
  }
  startOwnScript(platform);
}

// States 61 and 62 are moved along but never released here. A player on the ground is released
// once down at the middle, and hangs after stepping past an edge.
void keepOn43(cActor* platform, cActor* p) {
  p->x += platform->vx >> 8;
  if (p->state == 61 || p->state == 62) return;
  if (cOmbrist::isGroundState(p->state)) {
    if (p->y >= middleY(platform)) {
      actors().platformUnderPlayer = nullptr;
    } else if (p->x < left(platform) || p->x > right(platform)) {
      p->vy = p->vx = 0;
      cActor::landPlayerOnPlatform(platform);
    }
  }
  if (!touchesPlayer(platform)) actors().platformUnderPlayer = nullptr;
}

// The player's boxes are refreshed first because the tests below compare them with the platform's.
void updateLanding43(cActor* platform, cActor* p) {
  cActor::updateRects(p);
  markBelow(platform, p);
  if (actors().platformUnderPlayer != platform && touchesPlayer(platform) && cOmbrist::isAirborneState(p->state))
    landOn43(platform, p);
  if (actors().platformUnderPlayer == platform) keepOn43(platform, p);
}

constexpr int kMountStill = 7;
constexpr int kMountRidden = 1;
constexpr int kMountStarted = 4;

void cameraBackToPlayer(cActor* mount, cActor* p) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  if (camera.cameraTarget == mount) camera.cameraTarget = p;
}

bool inMountStance(int state) { return state == 295 || state == 307 || (state >= 304 && state <= 306); }

// The player rides at the centre of the mount's attack box, facing its way.
void ride(cActor* mount, cActor* p) {
  mount->layer = p->layer;
  if (cGame::isKeyPressed(KeyBits::kUpMask)) cActor::setAnim(mount, kMountStarted);
  statics<cGameCameraStatics>().cameraTarget = mount;
  // A player already in one of the stances keeps it, so its animation is not restarted at each
  // update.
  if (!inMountStance(p->state)) cActor::setAnim(p, 295);
  p->facing = mount->facing;
  p->vx = p->vy = 0;
  cActor::updateRects(mount);
  p->x = ((*mount->attackBox)[0] + (*mount->attackBox)[2]) / 2;
  p->y = ((*mount->attackBox)[1] + (*mount->attackBox)[3]) / 2;
}

// The player mounts as its lower half meets the mount's attack box.
void updateMount(cActor* mount, cActor* p) {
  cActorStatics& s = actors();
  if (mount->state == kMountStill) mount->vx = mount->vy = 0;
  if (cOmbrist::isPlayerDead()) {
    if (s.platformUnderPlayer == mount) s.platformUnderPlayer = nullptr;
    cameraBackToPlayer(mount, p);
    return;
  }
  // probeBox is shared scratch space, refilled before use with the lower half of the player's
  // body: a body from 200 to 280 gives a probe from 240 to 280.
  IntArray& probe = *s.probeBox;
  probe[0] = (*p->bodyBox)[0], probe[1] = ((*p->bodyBox)[1] + (*p->bodyBox)[3]) / 2;
  probe[2] = (*p->bodyBox)[2], probe[3] = (*p->bodyBox)[3];
  // This must precede the test for the still state: boarding moves a still mount to the ridden
  // state, so the player is placed on it in the same update.
  if (s.platformUnderPlayer != mount && cActor::rectsOverlap(mount->attackBox, s.probeBox)) {
    s.platformUnderPlayer = mount;
    cActor::setAnim(mount, kMountRidden);
    cGame::playSound(20, 1);
  }
  if (mount->state == kMountStill) {
    cameraBackToPlayer(mount, p);
    return;
  }
  if (s.platformUnderPlayer == mount) ride(mount, p);
  else cameraBackToPlayer(mount, p);
  if (cActor::isAnimOver(mount)) cActor::setAnim(mount, kMountRidden);
}

}  // namespace

// The script runs before the check for a player, so the platform goes on moving without one,
// unlike type 51. The state decides the role: 0 and 5 are landed on, 1, 4 and 7 are ridden.
void cActor::updateType43(cActor* platform) {
  if (isScriptRunning(platform)) updateScript(platform);
  cActor* p = player();
  if (!p || !p->bodyBox || !platform->bodyBox) return;
  switch (platform->state) {
    case 0: case 5: updateLanding43(platform, p); return;
    case 1: case 4: case 7: updateMount(platform, p); return;
    default: return;
  }
}
