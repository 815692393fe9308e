#pragma once
// The keys of a player who knows the tower: the second form steers left and right, through the
// gap of the next row of blocks above it (cells it would crash into), and else towards the next
// light on the walls that gives it time, while the view carries it up.

#include <cstdlib>

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "runtime/Array.h"
#include "tests/game/HeldDirection.h"

class TowerKeys {
 public:
  static constexpr int kCell = 30;
  static constexpr int kCrashCode = 21;
  static constexpr int kLightState = 19;
  // How far above the form a row of blocks or a light is steered for.
  static constexpr int kLookAhead = 300;
  static constexpr int kCloseEnough = 12;

  // True while the player is the second form in a level with rows of blocks to steer through.
  static bool flying() {
    cActor* p = player();
    return p && p->type == 25 && barrierAbove(p->y, statics<cGameLevelStatics>().mapHeight * kCell) >= 0;
  }

  void beforeFrame() {
    cActor* p = player();
    int target = targetX(p);
    int dx = target - p->x;
    direction_.hold(std::abs(dx) <= kCloseEnough ? 0 : dx < 0 ? -1 : 1);
  }
  void letGo() { direction_.hold(0); }

 private:
  static cActor* player() { return statics<cGameActorStatics>().player; }
  static int code(int col, int row) {
    const cGameLevelStatics& l = statics<cGameLevelStatics>();
    if (!l.mapTiles || col < 0 || row < 0 || col >= l.mapWidth || row >= l.mapHeight) return 0;
    return (*l.mapTiles)[row * l.mapWidth + col];
  }
  // The nearest row above y, within `reach` pixels, that holds a block; -1 when none.
  static int barrierAbove(int y, int reach) {
    for (int row = y / kCell; row >= 0 && row * kCell > y - reach; --row)
      for (int col = 0; col < statics<cGameLevelStatics>().mapWidth; ++col)
        if (code(col, row) == kCrashCode) return row;
    return -1;
  }
  // The middle of the row's open cells: its gap between the blocks.
  static int gapMiddle(int row) {
    int first = -1, last = -1;
    for (int col = 0; col < statics<cGameLevelStatics>().mapWidth; ++col) {
      if (code(col, row) != 0) continue;
      if (first < 0) first = col;
      last = col;
    }
    return (first + last + 1) * kCell / 2;
  }
  // The gap of the nearest row of blocks the form has not wholly passed, else the next light.
  static int targetX(cActor* p) {
    int row = barrierAbove(p->y, kLookAhead);
    if (row >= 0) return gapMiddle(row);
    cActor* light = nullptr;
    actorlists::forEachListed([&](cActor* a) {
      if (a->type == 24 && a->state == kLightState && a->y < p->y && a->y > p->y - kLookAhead) light = a;
    });
    return light ? light->x : p->x;
  }

  HeldDirection direction_;
};
