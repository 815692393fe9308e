// Jumps, falls and landing of the on-foot player: the take-off, the jumps, back flip, dodge and
// leaps, the fall with its landing and fall damage, the pits and death.

#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameSoundStatics.h"
#include "player/PlayerStates.h"

// A rising player under a solid head cell: a ceiling two cells up ends the rise, and a solid cell
// beside the feet stops the sideways drift.
void cOmbrist::checkAirborneBumps(cOmbrist* p) {
  if (p->headCode < 20 || p->vy >= 0 || statics<cActorStatics>().dropThroughLimit != 0) return;
  p->y -= 60;
  probeTiles(p);
  p->y += 60;
  if (p->headCode >= 20) startFall(p, 0);
  updateRects(p);
  if (!p->bodyBox) return;
  IntArray& box = *p->bodyBox;
  if (p->vx > 0 && getTileAt(p, (box[2] + 1) / 30, box[3] / 30) >= 20) {
    p->ax = p->vx = 0;
    p->x -= 15;
  } else if (p->vx < 0 && getTileAt(p, (box[0] - 1) / 30, box[3] / 30) >= 20) {
    p->ax = p->vx = 0;
    p->x += 15;
  }
}

namespace {

using namespace playerstates;

cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }
bool squadBoss() { return statics<cGameActorStatics>().leaderActor != nullptr; }
bool over(cActor* p) { return cActor::isAnimOver(p); }

// The speed of a jump's rise: weaker off a type-51 platform, stronger in the squad-boss fight.
int32_t jumpRise() { return platformOfType(51) ? -3840 : squadBoss() ? -8704 : -7680; }
int32_t jumpSpeed() { return squadBoss() ? 3840 : 3072; }

// Dust where the player's hands met the wall.
void spawnWallDust(cOmbrist* p) {
  cActor* dust = cActor::spawn(p, 8, 6, 17, 201);
  if (!dust) return;
  dust->x = p->x, dust->y = p->y;
  dust->facing = p->facing;
  dust->fineX = p->x * 256, dust->fineY = p->y * 256;
  dust->vx = dust->vy = dust->ax = dust->ay = 0;
  cActor::updateRects(dust);
  dust->flags = ActorFlag::kCutsceneProof;
  cGame::addActor(dust);
}

// The player holds on to the wall ahead at x and goes to the wall grab.
void grabWall(cOmbrist* p, int x) {
  p->valueD = 0;  // the arming is used up
  p->vx = p->vy = p->ax = p->ay = 0;
  p->x = x;
  spawnWallDust(p);
  cActor::setAnim(p, 101);
}

// The feet reached a floor cell, a solid cell below the feet, or a platform cell at or below them.
bool floorReached(const cActor* p) {
  return p->floorCode >= 12 || p->belowFeetCode >= 12 || p->floorCode == 5 || p->belowFeetCode == 5;
}

// A pit (code 3 above the feet) swallows the player unless a platform or a drop-through limit
// still holds it.
void fallIntoPit(cOmbrist* p) {
  cActorStatics& a = statics<cActorStatics>();
  cActor* below = a.platformBelowPlayer;
  bool belowPlatform = below && below->type == 51 && below->bodyBox && p->y > (*below->bodyBox)[3];
  bool belowLimit = a.dropThroughLimit > 0 && p->y > a.dropThroughLimit && !below;
  if (belowPlatform || belowLimit || (!below && a.dropThroughLimit == 0)) {
    cActor::setAnim(p, 147);
    a.dropThroughLimit = 0;
  }
}

// The kick of an airborne state's first frame.
void kick(cOmbrist* p) {
  int vx = forward(p, jumpSpeed()), vy = jumpRise();
  switch (p->state) {
    case 20:
      vx = backward(p, jumpSpeed());
      vy = squadBoss() ? -8704 : -7680;
      break;
    case 25: vx = backward(p, 1536); break;
    case 36: vx = forward(p, 3072), vy = -7680; break;
    case 24: vx = 0; break;
    case 215: vx = backward(p, 3072), vy = -9984; break;
    default: break;
  }
  p->vx = vx, p->vy = vy;
}

bool armsWallGrab(int state) { return state == 18 || state == 19 || state == 22 || state == 23 || state == 36; }

}  // namespace

void cOmbrist::land(cOmbrist* p, bool noDamage) {
  cOmbristStatics& ps = playerState();
  if (p->bodyBox) p->y = ((*p->bodyBox)[3] + 1) / 30 * 30 - 1;
  if (p->floorCode < 12 && (p->belowFeetCode >= 12 || p->belowFeetCode == 5)) p->y += 30;
  p->vy = 1;
  if (p->state == 150) {
    setAnim(p, 152);
  } else {
    setAnim(p, 5);
    p->vx = 0;
  }
  if (ps.currentItem == 4 && (ps.ownedItems & 1)) {
    ps.currentItem = 1;
    cActor* target = statics<cActorStatics>().interactionTarget;
    cActor* carried = target ? target->carried : nullptr;
    if (carried && carried->type == 16 && (carried->state == 2 || carried->state == 8)) releaseCarried(target);
  }
  if (noDamage || p->state == 16 || p->prevState == 16) return;
  int rows = (p->y - ps.fallStartY) / 30;
  if (rows >= 20 && !isPlayerInvulnerable()) onEvent(p, 21, 0, 0, p);
}

namespace playerstates {

bool takeOff(cOmbrist* p) {
  p->vx = p->vy = 0;
  if (p->state == 233 || over(p)) {
    cActor::setAnim(p, 22);
    p->vy = jumpRise();
    cActor* carrier = platformOfType(43);
    p->vx = forward(p, carrier && cActor::isScriptRunning(carrier) ? 1536 : jumpSpeed());
  }
  cActor::clampSpeedToZone(p);
  return true;
}

bool airborne(cOmbrist* p) {
  cOmbristStatics& ps = playerState();
  int s = p->state;
  if (armsWallGrab(s)) ps.allowWallGrabArm = 1;
  ps.allowLedgeProbe = ps.allowLedgeGrab = ps.allowBarGrab = 1;
  if (ps.currentItem == 4) ps.allowItemUse = 1;
  p->ay = kGravity;
  if (s == 22) holdLastFrame(p);
  if ((p->frame == 1 && p->frameTimer == 0 && s != 19 && s != 23) || (s == 215 && p->vy == 0)) kick(p);
  if (cActor::isWallContactAhead(p)) {
    bool armed = ps.allowWallGrabArm && p->valueD && scanAhead(p) == 20;
    if ((armed || (s == 215 && scanBehind(p) == 20)) && !p->hitCeiling && p->bodyBox) {
      if (s == 215) p->facing ^= 1;
      const IntArray& box = *p->bodyBox;
      grabWall(p, p->facing == 1 ? (box[0] + 30) / 30 * 30 + 1 : (box[2] - 30) / 30 * 30 + 29);
      return true;
    }
    if (s == 25 || s == 15 || s == 19) p->vx = p->vx > 0 ? 768 : -768;
  }
  cOmbrist::checkAirborneBumps(p);
  if (p->vy >= 1 && p->state == s) {
    if (floorReached(p)) {
      cOmbrist::land(p, false);
    } else if (s == 215) {
      cActor::startFall(p, 0);
      p->facing ^= 1;
    }
  }
  if (p->state == s) {
    if (s != 215 && s != 22 && over(p)) {
      cActor::startFall(p, 0);
      cActor::collideWithMap(p, true);
    } else if (s == 22 && p->vy < 0 && p->vy + p->ay >= 0) {
      cActor::setAnim(p, 23);  // the top of the jump
    }
  }
  cActor::clampSpeedToZone(p);
  return true;
}

bool falling(cOmbrist* p) {
  cOmbristStatics& ps = playerState();
  int s = p->state;
  ps.allowWallGrabArm = ps.allowLedgeProbe = ps.allowLedgeGrab = ps.allowBarGrab = 1;
  if (s == 43 && cActor::isWallContactAhead(p)) p->vx = p->ax = 0;
  if (ps.currentItem == 4) ps.allowItemUse = 1;
  if (s == 43) holdLastFrame(p);
  if (p->aboveFeetCode == 3) {
    fallIntoPit(p);
  } else if (floorReached(p)) {
    cOmbrist::land(p, false);
  } else {
    p->ay = kGravity;
    bool caught = ps.zoneCatchMode != -1 && !(ps.zoneCatchBottom && p->y >= ps.zoneCatchBottom);
    if (caught) {
      if (ps.zoneCatchMode == 0) {
        cActor::setAnimAligned(p, 29, 32);
      } else if (ps.zoneCatchMode == 1) {
        // Without a zone the player is held where it is.
        cActor* zone = statics<cActorStatics>().playerZone;
        if (zone && zone->bodyBox) p->x = (*zone->bodyBox)[0];
        cActor::updateRects(p);
        p->facing = 0;
        cActor::setAnim(p, 315);
      }
      p->vx = 1;
      cActor::collideWithMap(p, true);
      p->vx = 0;
      if (ps.zoneCatchMode == 0 && ps.zoneCatchX) p->x = ps.zoneCatchX;
      p->vy = 2304;
      p->ay = 0;
    } else if (cActor::isWallContactAhead(p)) {
      int32_t keys = kUp | forwardDiagonal(p);
      if (cGame::isKeyHeld(keys) || cGame::isKeyPressed(keys)) {
        if (ps.allowWallGrabArm && p->valueD && !p->hitCeiling && scanAhead(p) == 20 && p->bodyBox) {
          const IntArray& box = *p->bodyBox;
          grabWall(p, p->facing == 1 ? box[0] / 30 * 30 + 1 : box[2] / 30 * 30 + 29);
          return true;
        }
        if (p->vx != 0) p->vx = p->vx > 0 ? 768 : -768;
      }
    }
    int now = p->state;
    if (now != 43 && now != 150 && now != 35 && now != 29 && over(p)) cActor::setAnim(p, 35);
  }
  cActor::clampSpeedToZone(p);
  return true;
}

bool leapCrouch(cOmbrist* p) {
  p->vy = -7680;
  if (over(p)) cActor::setAnim(p, 149);
  return true;
}

bool leap(cOmbrist* p) {
  cOmbristStatics& ps = playerState();
  p->vx = ps.leapSpeed ? ps.leapSpeed : forward(p, 1536);
  p->ay = kGravity;
  if (over(p)) {
    ps.leapSpeed = 0;
    p->vx = 0;
    cActor::setAnim(p, 150);
  }
  return true;
}

bool leapStart(cOmbrist* p) {
  p->vx = p->vy = p->ax = p->ay = 0;
  if (over(p)) {
    p->vx = playerState().leapSpeed;
    p->vy = 0;
    cActor::setAnim(p, 157);
  }
  return false;
}

bool thrownUp(cOmbrist* p) {
  p->ay = kGravity;
  if (over(p)) cActor::startFall(p, 0);
  return true;
}

bool knockedUp(cOmbrist* p) {
  p->ay = kGravity;
  if (p->state == 242 && p->vy >= 0) cActor::setAnim(p, 243);
  else if (p->state == 243 && over(p)) cActor::startFall(p, 0);
  cOmbrist::checkAirborneBumps(p);
  if (cActor::isWallContactAhead(p)) {
    cActor::collideWithMap(p, true);
    p->vx = p->ax = 0;
  }
  return false;
}

bool intoPit(cOmbrist* p) {
  p->vx = forward(p, 3072);
  if (!over(p) && scanAhead(p) == 3) return true;
  p->y += 30;
  cActor::setAnim(p, 147);
  playerState().fallingOut = 1;
  return true;
}

// Out of the level through a pit: the collectibles since the last save are taken back.
bool fallingOut(cOmbrist* p) {
  p->vx = p->vy = p->ax = p->ay = 0;
  if (!over(p)) return true;
  if (p->prevState == 145) p->y += 30;
  playerState().fallingOut = 1;
  cGameSoundStatics& sound = statics<cGameSoundStatics>();
  sound.musicToResume = cGame::isMusicPlaying() ? sound.musicChannelId : -1;
  cGame::playSound(19, 1);
  cGameActorStatics& game = statics<cGameActorStatics>();
  if (ByteArray* save = game.saveRecord; save && save->length > 32)
    game.collectibleCount = static_cast<uint8_t>((*save)[31]) | (*save)[32] * 256;
  cGame::setGameState(GameState::kMessageOverGame);
  return false;
}

bool dropThrough(cOmbrist* p) {
  p->ay = kGravity;
  if (p->aboveFeetCode == 3) fallIntoPit(p);
  return true;
}

bool dead(cOmbrist* p) {
  if (p->frame == 1 && p->frameTimer == 0) {
    cGame::damagePlayer(999);
    p->carried = nullptr;
    cGame::playSound(19, 1);
  }
  p->vx >>= 2;
  p->vy = p->ay = 0;
  if (cActor* platform = platformOfType(51)) p->vx += platform->vx;
  if (over(p)) cGame::setGameState(GameState::kMessageOverGame);
  return false;
}

}  // namespace playerstates
