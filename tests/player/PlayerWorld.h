#pragma once
// A level for the player tests: every sprite with all the player's animations, and the player.

#include "tests/actors/ActorWorld.h"

struct PlayerWorld : ActorWorld {
  static constexpr int kPlayerAnimations = 319;

  PlayerWorld() { giveAllSprites(kPlayerAnimations); }

  // The level's player at (x, y) in `state`, its boxes computed. The record would put it on the
  // map's floor, so the position is set afterwards.
  static cOmbrist* playerAt(int x, int y, int state = 0) {
    auto* p = newObject<cOmbrist>(record({0, 1, x, y, 0, 0}));
    cGame::addActor(p);
    statics<cGameActorStatics>().player = p;
    p->x = x, p->y = y;
    p->fineX = x << 8, p->fineY = y << 8;
    cActor::setAnim(p, state);
    cActor::updateRects(p);
    return p;
  }
};
