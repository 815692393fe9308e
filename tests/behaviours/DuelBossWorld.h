#pragma once
// The duelling boss's tests: a floor along row 9, the view at the level's top left corner, a
// boss built from its level record, and the roll the boss draws next chosen by the seed.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "framework/KSLibMath.h"
#include "game/cGameCameraStatics.h"
#include "actors/ActorLists.h"
#include "tests/behaviours/BehaviourWorld.h"

class DuelBossWorld : public ::testing::Test {
 protected:
  static constexpr int kFloorRow = 9;
  static constexpr int kFloorY = 271;  // where a fall settles on row 9: its top plus 1

  // The icon sprite's marker states go up to 100.
  DuelBossWorld() : world(101) {
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, kFloorRow, 20);
    viewFrom(0);
  }

  static void viewFrom(int x) {
    cGameCameraStatics& camera = statics<cGameCameraStatics>();
    camera.cameraX = x;
    camera.cameraY = 0;
    IntArray& view = *camera.cameraRect;
    view[0] = x, view[1] = 0, view[2] = x + 800, view[3] = 480;
  }
  // A hit leaves the player unhurtable for a while; the next case starts afresh.
  static void mayHurtAgain() {
    statics<cActorStatics>().hurtFlash = 0;
    statics<cOmbristStatics>().hurtCooldown = 0;
  }

  cActor* addBoss(int x, int wake1300 = -1, int wake700 = -1) {
    return BehaviourWorld::addFromRecord({29, 50, x, kFloorY, 0, 0, 0, wake1300, wake700});
  }
  void playerAt(int x) { world.place(x, kFloorY); }
  // The player faces right just left of the boss: its attack box reaches the boss's body.
  void strikeFromTheLeft(cActor* boss) {
    world.player->facing = 0;
    playerAt(boss->x - 10);
  }

  // The next randomRange(0, 100) answers `r`.
  static void nextRollIs(int r) {
    for (int seed = 0; seed < 10000; ++seed) {
      KSLibMath::setRandomSeed(seed);
      if (KSLibMath::randomRange(0, 100) != r) continue;
      KSLibMath::setRandomSeed(seed);
      return;
    }
    FAIL() << "no seed rolls " << r;
  }

  bool framesUntil(cActor* boss, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      BehaviourWorld::frame({boss});
      if (done()) return true;
    }
    return false;
  }

  static int countOf(int type, int state = -1) {
    int n = 0;
    actorlists::forEachListed([&](cActor* a) { n += a->type == type && (state < 0 || a->state == state); });
    return n;
  }

  // The painted actors, which the search for a ready container walks.
  static void drawn(std::initializer_list<cActor*> actors) {
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.drawCount = 0;
    for (cActor* a : actors) (*g.drawList)[g.drawCount++] = a;
  }

  BehaviourWorld world;
};
