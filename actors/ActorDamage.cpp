// How a soldier reacts to a hit, and how solid actors keep the player out.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

namespace {

// Answers a hit on an actor and pushes the player out of solid ones. reactToDamage reads the
// health and subtracts nothing, so the damage must be applied before the call; it tries death,
// then the change of mode, then the hurt reaction. blockPlayer is separate: it exempts certain
// states, then either lands the player on a crate or moves him beside the box.
constexpr int kHitSound = 13;

bool inComboStrike(const cActor* player) {
  int s = player->state;
  return s == 67 || s == 68 || s == 69 || s == 286 || s == 287;
}

// The death state of each soldier type.
void die(cActor* a) {
  switch (a->type) {
    case 11:
      // The carried actor is only let go and keeps its own links, whereas removeIcon also empties
      // the links of the icon.
      a->carried = nullptr;
      cActor::setAnim(a, 0);
      cActor::removeIcon(a);
      break;
    case 73:
      cActor::setAnim(a, 164);
      a->vy = a->vx = a->ay = a->ax = 0;
      break;
    case 17: cActor::setAnim(a, 69); break;
    case 50: cActor::setAnim(a, 130); break;
    case 23: cActor::setAnim(a, 78); break;
    default: break;
  }
}

// Returns a reference, so assigning to it rewrites the actor's parameter; callers must first check
// that params has an element.
int& soldierMode(cActor* a) { return (*a->params)[0]; }

// The one change of fighting mode when the health falls to the threshold.
bool switchMode(cActor* a, cActor* player, int threshold) {
  // Reaching the threshold is enough: with 40, a health of 40 can switch and 41 cannot.
  if (!a->params || a->params->length < 1 || a->health > threshold) return false;
  if (a->type == 11 && soldierMode(a) == 1) {
    // Leaving mode 1 keeps this switch from repeating, and mode 2 sends later hits to the short
    // branch of hurtSoldier.
    soldierMode(a) = 2;
    cActor::setAnim(a, 144);
    if (player) cActor::showIcon(player, 45, player->x, player->y - 85);
    return true;
  }
  if (a->type == 73 && soldierMode(a) == 0) {
    soldierMode(a) = 3;
    cActor::setAnim(a, 155);
    a->offsetX = a->x + (a->facing == 1 ? -60 : 60);
    if (player) cActor::setAnim(player, 8);
    if (cActor* companion = statics<cGameActorStatics>().companionActor) companion->flags |= ActorFlag::kHidden;
    return true;
  }
  return false;
}

void hurtSoldier(cActor* a, cActor* player) {
  if (a->params && a->params->length > 0 && soldierMode(a) == 2) {
    cActor::setAnim(a, 6);
    return;
  }
  if (player && inComboStrike(player)) cActor::knockBack(a);
  cActor::setAnim(a, a->type == 11 ? 6 : 156);
  cGame::playSound(kHitSound, 1);
}

}  // namespace

bool cActor::reactToDamage(cActor* a) {
  // The dead react no further: a dead soldier takes no mode switch and no hurt reaction.
  if (a->health <= 0) {
    die(a);
    return true;
  }
  cActor* player = statics<cGameActorStatics>().player;
  if (switchMode(a, player, cActor::difficultyValue(DifficultyTable::kSoldierHealth))) return true;
  switch (a->type) {
    case 11: case 73: hurtSoldier(a, player); break;
    case 17:
      // State 68 is this type's own hurt animation; a hit during it neither restarts it nor
      // sounds.
      if (a->state == 68) return false;
      setAnim(a, 68);
      cGame::playSound(kHitSound, 1);
      break;
    case 23:
      if (player && player->state == 69) {
        player->x = a->x + (a->facing == 1 ? -45 : 45);
        player->y = a->y;
      }
      cGame::playSound(kHitSound, 1);
      setAnim(a, 73);
      break;
    default: break;
  }
  return true;
}

namespace {

bool passesThrough(cActor* a, cActor* p) {
  cActor* platform = statics<cActorStatics>().platformUnderPlayer;
  if (a->state == 139 || (p->state == 6 && a->type == 11) || (platform && platform->type == 43)) return true;
  if (a->state == 18 && p->state != 12) return true;
  if (a->state == 131 || a->state == 146) return !(p->state == 12 && cActor::isFacing(p, a));
  return false;
}

bool landOnCrate(cActor* crate, cActor* p) {
  if (crate->type != 15 || (crate->state != 6 && crate->state != 8) || !cOmbrist::isAirborneState(p->state))
    return false;
  const IntArray& b = *crate->bodyBox;
  p->vx = p->vy = 0;
  cActor::setAnim(p, 209);
  cActor::setAttachedActor(p, nullptr);
  crate->timer = 0;
  // With edges 100 and 140 and crate->x at 120, a player at 130 is moved to 140.
  p->x = p->x > crate->x ? b[2] : b[0];
  p->y = b[1] + 1;
  statics<cActorStatics>().platformUnderPlayer = crate;
  return true;
}

int halfWidth(const IntArray& box) { return (box[2] - box[0]) / 2; }

}  // namespace

void cActor::blockPlayer(cActor* a) {
  cActor* p = statics<cGameActorStatics>().player;
  if (!p || !p->bodyBox || passesThrough(a, p)) return;
  IntArray* box = a->type == 12 && a->state == 3 ? a->attackBox : a->bodyBox;
  if (!box || !rectsOverlap(p->bodyBox, box)) return;
  // Landing is tried first, so it also works in player states above 43, which are otherwise not
  // blocked.
  if (landOnCrate(a, p) || p->state > 43) return;
  collideWithMap(p, false);
  int w = halfWidth(*box), pw = halfWidth(*p->bodyBox);
  // Only a player who is not moving away is stopped: with a->x at 100 and half widths 20 and 10 he
  // is put at 70.
  if (p->x <= a->x && p->vx >= 0 && !isWallContactAhead(p)) p->x = a->x - w - pw;
  else if (p->x > a->x && p->vx <= 0 && !isWallContactAhead(p)) p->x = a->x + pw + w;
  else return;
  p->ax = p->vx = 0;
}
