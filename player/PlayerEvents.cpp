// The events actors send to the player: hits, throws, grabs and bounces, each handled at once
// inside the sender's update, and the one entry through which they damage the player.

#include <algorithm>
#include <cstdlib>

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"

namespace {

constexpr int kHitSound = 19;
constexpr int kTakedownSound = 22;
constexpr int kGrabbedSound = 11;
constexpr int kGravity = 2048;
constexpr int kKnockedState = 9;
constexpr int kFallState = 43;
constexpr int kCentreVertically = 32;  // setAnimAligned: the body's vertical centre stays

// Hands back a reference into the array, so callers write straight through it. Nothing is checked
// here: hasLife() must have answered true first.
int& life() { return (*statics<cOmbristStatics>().playerHealth)[1]; }
bool hasLife() {
  IntArray* health = statics<cOmbristStatics>().playerHealth;
  return health && health->length > 1;
}

void addLife(int amount) {
  if (hasLife()) life() += amount;
}

// An array shorter than 4 counts nothing at all, not even slot 0, so the two totals can't drift
// apart on a short array.
void countTakedown(bool first, bool total) {
  IntArray* stats = statics<cGameActorStatics>().stats;
  if (!stats || stats->length < 4) return;
  if (first) ++(*stats)[0];
  if (total) ++(*stats)[3];
}

int middleY(const cActor* a) { return a->bodyBox ? ((*a->bodyBox)[1] + (*a->bodyBox)[3]) / 2 : a->y; }

void stop(cActor* a) { a->ay = a->vy = a->vx = 0; }

void faceTowards(cActor* receiver, const cActor* source) { receiver->facing = source->x < receiver->x ? 1 : 0; }

// Backwards from the facing, at the given speed.
int backwards(const cActor* a, int speed) { return a->facing == 0 ? -speed : speed; }

// A missing array or an index past its end reads as 0, so senders may leave parameters out. The
// index itself must not be negative.
int param(const cActor* a, int i) { return a->params && i < a->params->length ? (*a->params)[i] : 0; }

void hitEffect(cActor* receiver, int x, int y) { cActor::create(8, 6, 14, receiver->facing, x, y, 300); }

// The dust of the alternate content.
void alternateEffect(cActor* receiver, int anim, int x, int y) {
  if (statics<cGameStatics>().altContentFlag) cActor::create(8, 67, anim, receiver->facing, x, y, 300);
}

bool isPlayerInState(std::initializer_list<int> states) {
  cActor* player = statics<cGameActorStatics>().player;
  return player && std::find(states.begin(), states.end(), player->state) != states.end();
}

// A knock-back stops at a wall, at a ledge behind, before a solid cell and at the camera bounds.
void knockBack(cActor* p) {
  // Speeds are in 1/256 pixel: 1536 is a push of 6 px per step, to the left when facing is 0.
  p->vx = backwards(p, 1536);
  int col = p->vx >= 0 ? p->x / 30 + 1 : p->x / 30 - 1;
  if (cActor::isWallContactAhead(p) || cActor::isLedgeBehind(p) || cActor::getTileAt(p, col, p->y / 30) >= 12)
    p->vx = 0;
  // The body width used for the camera limits is taken after this change of animation, and hit()
  // sets the knocked state once this function has returned.
  cActor::setAnim(p, 0);
  cActor::updateRects(p);
  if (!p->bodyBox) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int w = (*p->bodyBox)[2] - (*p->bodyBox)[0];
  int next = p->x + (p->vx >> 8);
  // A bound of 0 or less counts as no bound. Example: with cameraMinX 300 and a body 40 wide, x
  // 345 moving left by 6 gives 339, which is within 340, so the player is put at 340 and stopped.
  if (camera.cameraMinX > 0 && next <= camera.cameraMinX + w) {
    p->x = camera.cameraMinX + w;
    p->vx = 0;
  } else if (camera.cameraMaxX > 0 && next >= camera.cameraMaxX - w) {
    p->x = camera.cameraMaxX - w;
    p->vx = 0;
  }
}

// The companion is hidden before any test, so this happens even when the player's state lets the
// rest of the hit pass without damage or sound.
void hit(cActor* receiver, int a, cActor* source) {
  if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
  if (isPlayerInState({284, 285, 50})) return;
  // The order of the tests matters because hurtPlayer() deals the damage itself. Source types 17
  // and 50 come after it, so they cost life but cause no knock-back; a receiver already in the
  // knocked state skips this call and meets only the one further down.
  if (receiver->state != kKnockedState && cOmbrist::hurtPlayer() && source->type != 17 && source->type != 50) {
    int y = middleY(receiver);
    hitEffect(receiver, receiver->x, y);
    alternateEffect(receiver, 0, receiver->x, y);
    if (source->type == 11 || source->type == 23 || source->type == 33 || source->type == 73)
      faceTowards(receiver, source);
    knockBack(receiver);
    // Must follow knockBack(), which leaves the receiver in animation 0.
    cActor::setAnim(receiver, kKnockedState);
    // While this is not 0, onEvent no longer turns a hit in the air into code 18, so such hits
    // come here instead.
    if (a == 4) statics<cOmbristStatics>().hurtCooldown = 30;
  }
  // A hit the first call let through costs nothing more now (the hurt flash runs); bosses give
  // back the life of a hit that could not be dealt.
  if (cOmbrist::hurtPlayer() && (source->type == 29 || source->type == 33)) addLife(1);
  cGame::playSound(kHitSound, 1);
}

// The code's a is both the animation to play and the choice of case. b is an x position: the goal
// of the slide for 49, the new place in the last branch, and unused for 283.
void takedown(cActor* receiver, int a, int b, cActor* source) {
  cActor::setAnim(receiver, a);
  if (a == 49) {
    stop(receiver);
    // Covers the distance in about ten steps, and is set after stop() because that clears vx. From
    // x 200 to b 250: 50 / 10 = 5 px, stored as 1280. A distance under 10 px gives no movement.
    receiver->vx = ((b - receiver->x) / 10) << 8;
    countTakedown(true, true);
    cGame::playSound(kTakedownSound, 1);
  } else if (a == 283) {
    // Places the player 15 px from the source, on the side from which its present facing looks at
    // the source.
    receiver->x = receiver->facing == 0 ? source->x - 15 : source->x + 15;
    stop(receiver);
    countTakedown(true, true);
    cGame::playSound(kTakedownSound, 1);
  } else {
    int y = receiver->y;
    receiver->x = b;
    alternateEffect(receiver, 1, source->x, y);
    // Animation 90 keeps the receiver's own height and is counted, in slot 0 only for source type
    // 47. Other animations take over the source's height and count nothing.
    if (a == 90) countTakedown(source->type == 47, true);
    else receiver->y = source->y;
    stop(receiver);
  }
}

// Codes 38 and 40: a heavy blow knocks the player down and pushes it away from the source.
void heavyHit(cActor* receiver, cActor* source, bool onlyWhenPassive) {
  // hurtPlayer() takes the life before the pose is looked at, so a blow that ends at the next test
  // has still cost it.
  if (receiver->state == 3 || !cOmbrist::hurtPlayer()) return;
  bool passive = cActor::isPassiveState(receiver);
  // Code 40 needs a passive player; code 38 is refused only in states 6 and 7.
  if (onlyWhenPassive ? !passive : (receiver->state == 6 || receiver->state == 7)) return;
  receiver->health = 3;
  if (passive) cActor::setAnim(receiver, 3);
  faceTowards(receiver, source);
  // The push points away from the source only because faceTowards() has just turned the receiver
  // to it.
  receiver->vx = backwards(receiver, 768);
}

void knockDownWhenPassive(cActor* receiver) {
  if (cActor::isPassiveState(receiver)) cActor::setAnim(receiver, 3);
}

// Codes 39 and 41: the source shows its icon over the player and lets it, or what it carries,
// drift with the view.
void showGrabIcon(cActor* receiver, cActor* source, cActor* cActor::*drifting) {
  // The last parameter picks which member of the source drifts: code 39 passes icon, code 41
  // passes carried. If that member is null, only the icon is shown.
  cActor::showIcon(source, 8, receiver->x, receiver->y - 85);
  if (cActor* d = source->*drifting) d->vy = statics<cGameCameraStatics>().scrollSpeedFine;
}

}  // namespace

// Returns whether the hit counts, and callers use that to gate their reactions. It is false while
// the hurt flash runs or the player is invulnerable; a dead player gives true without further
// damage.
bool cOmbrist::hurtPlayer() {
  if (statics<cActorStatics>().hurtFlash != 0 || isPlayerInvulnerable()) return false;
  if (isPlayerDead()) return true;
  cActor* target = statics<cActorStatics>().playerTarget;
  // A current target of type 29 sets the damage by its attack state, whoever sent the event.
  // Otherwise the difficulty picks a table entry, clamped to the table: difficulty 5 with three
  // entries reads index 2. Without a table the damage is 0.
  int damage = 0;
  if (target && target->type == 29) {
    damage = damageForAttackState(target);
  } else if (IntArray* table = statics<cOmbristStatics>().hitDamageByDifficulty; table && table->length > 0) {
    damage = (*table)[std::clamp(statics<cGameActorStatics>().difficulty, 0, table->length - 1)];
  }
  cGame::damagePlayer(damage);
  return true;
}

void cActor::onEvent(cActor* receiver, int code, int a, int b, cActor* source) {
  if (!receiver || !source) return;
  cActor* player = statics<cGameActorStatics>().player;
  if (code == 4) {
    cGameActorStatics& game = statics<cGameActorStatics>();
    // Used up by the first code 4 that arrives; other codes neither read nor clear it.
    if (game.swallowNextHit) {
      game.swallowNextHit = 0;
      return;
    }
    // In the air a hit only throws the player down.
    const cOmbristStatics& p = statics<cOmbristStatics>();
    // Code 18 still calls hurtPlayer(), so life can be lost, but hit() with its knock-back,
    // effects and sound is skipped.
    if (player && cOmbrist::isAirborneState(player->state) && p.hurtCooldown == 0 && !p.debugInvincible) {
      receiver->vx = 0;
      code = 18;
    }
  }
  IntArray* sourceBox = source->bodyBox;
  switch (code) {
    case 4:
      hit(receiver, a, source);
      break;
    case 6:
      takedown(receiver, a, b, source);
      break;
    case 8:
    case 24:
      setAnim(receiver, a);
      stop(receiver);
      if (sourceBox) receiver->x = (*sourceBox)[0], receiver->y = (*sourceBox)[1];
      break;
    case 9:
    case 25:
      if (receiver->state != a || !sourceBox) break;
      // The speed must be worked out before x and y are overwritten: it is the last step of the
      // source's box corner, so the player leaves with that motion. A corner 4 px further right
      // gives vx 1024.
      receiver->vx = ((*sourceBox)[0] - receiver->x) << 8;
      receiver->vy = ((*sourceBox)[1] - receiver->y) << 8;
      receiver->x = (*sourceBox)[0];
      receiver->y = (*sourceBox)[1];
      receiver->ay = kGravity;
      setAnimAligned(receiver, kFallState, kCentreVertically);
      break;
    case 10:
      if (receiver->type == 1) checkProbeHitAt(receiver, a, b);
      break;
    case 11: {
      int vx = param(source, 0);
      setAnim(receiver, vx != 0 ? 22 : 24);
      if (sourceBox) receiver->y = (*sourceBox)[1];
      receiver->x = source->x;
      receiver->vy = param(source, 1);
      // A source in state 11 turns the player to face against it even without sideways speed. For
      // other sources a vx of 0 leaves the facing alone.
      if (source->state == 11) receiver->facing = source->facing ^ 1;
      else if (vx != 0) receiver->facing = vx < 0 ? 1 : 0;
      receiver->vx = vx;
      break;
    }
    case 18:
      cOmbrist::hurtPlayer();
      setAnim(receiver, kFallState);
      break;
    case 19:
      receiver->layer = 99;
      receiver->vy = receiver->ay = 0;
      break;
    case 20:
    case 28:
      setAnim(receiver, kFallState);
      if (cOmbrist::hurtPlayer() && source->type == 33) addLife(1);
      break;
    // A fall from 100 to 195 is 95 px, so 95 / 30 = 3 rows and 3 * 100 / 20 = 15 life. Less than a
    // full row costs nothing, and life stops at 0. hurtPlayer() is not asked, so the hurt flash
    // does not prevent this loss.
    case 21:
      // 5 life for every whole row fallen.
      if (hasLife()) life() = std::max(0, life() - (receiver->y - statics<cOmbristStatics>().fallStartY) / 30 * 100 / 20);
      break;
    case 26:
      receiver->facing = source->facing;
      receiver->vx = receiver->facing == 0 ? -4096 : 4096;
      receiver->vy = -4096;
      receiver->ay = kGravity;
      setAnimAligned(receiver, kFallState, kCentreVertically);
      break;
    case 29:
      // Facing against the source and moving backwards means the player is pushed the way the
      // source looks, 6 px per step.
      receiver->facing = source->facing ^ 1;
      setAnim(receiver, 10);
      receiver->vx = backwards(receiver, 1536);
      break;
    case 30:
      setAnim(receiver, a);
      // Keeps the direction but fixes the speed at 10 px per step; a receiver with vx 0 goes left.
      receiver->vx = receiver->vx > 0 ? 2560 : -2560;
      break;
    case 32:
      // Modes above 1 react only if bit 0x10000 is set and there are parameters. Modes up to 1
      // drop to 0 when the source is at most 149 px away sideways.
      if (receiver->mode > 1) {
        if ((receiver->mode & 0x10000) && receiver->params && receiver->params->length > 0) (*receiver->params)[0] = 3000;
      } else if (std::abs(receiver->x - source->x) <= 149) {
        receiver->mode = 0;
      }
      break;
    case 34:
      stop(receiver);
      hitEffect(receiver, receiver->x, middleY(receiver) + 30);
      cGame::playSound(kGrabbedSound, 1);
      break;
    case 38:
      heavyHit(receiver, source, false);
      break;
    case 39:
      // A non-zero a ends the hold by releasing what the source carries; 0 starts it and fills the
      // mash meter.
      if (a != 0) {
        releaseCarried(source);
        knockDownWhenPassive(receiver);
        break;
      }
      showGrabIcon(receiver, source, &cActor::icon);
      knockDownWhenPassive(receiver);
      receiver->mashMeter = 20;
      break;
    case 40:
      heavyHit(receiver, source, true);
      break;
    case 41:
      showGrabIcon(receiver, source, &cActor::carried);
      // Comes after the icon is placed, so the icon uses the height the player had before this
      // move.
      receiver->y = source->y;
      knockDownWhenPassive(receiver);
      receiver->mashMeter = 20;
      break;
    default:  // the codes no reaction is defined for, and those outside 4..41
      break;
  }
}
