// The heavy guard's retreat, its button-mash struggle and what its death gives, played frame by
// frame through the actor core's update.

#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/behaviours/SoldierWorld.h"

namespace {

constexpr int kUp = 0x4004;

class HeavyGuard : public ::testing::Test {
 protected:
  HeavyGuard() {
    statics<cOmbristStatics>().ownedItems = 1;
    world.player->onGround = 1;
    noTap();
  }
  static cActorStatics& actors() { return statics<cActorStatics>(); }
  static cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }
  static int& touched(cActor* g) { return (*g->params)[8]; }
  static void tapAt(int x, int y) {
    statics<cGameKeyStatics>().tapX = x;
    statics<cGameKeyStatics>().tapY = y;
  }
  static void noTap() { tapAt(-1000, -1000); }

  // A guard from its record (73), its sight box 150 px ahead as the soldiers' in SoldierWorld.
  cActor* guard(int x, int state, int facing = 1) {
    cActor* g = SoldierWorld::addFromRecord({73, world.nextId++, x, SoldierWorld::kFeetY, 0, state, 0, 2, 2, -1, 0, 0,
                                             -150, -40, 300, 60});
    g->sprite = guardSprites;
    SoldierWorld::face(g, facing);
    return g;
  }
  // The guard walking back at the player in retreat, its icon over the player.
  cActor* retreatingGuard(int x) {
    cActor* g = guard(x, 165);
    (*g->params)[0] = 3;
    return g;
  }
  // The struggle, begun by a tap on the icon of a guard that reaches the player.
  cActor* struggle() {
    world.playerAt(285, 0, 0);
    cActor* g = retreatingGuard(298);
    tapAt(285, SoldierWorld::kFeetY - 85);
    SoldierWorld::frames(g, 1);
    noTap();
    return g;
  }

  SoldierWorld world;
  // The guard's strike, its follow-through and its retreat walk reach out as a soldier's strike.
  Brevix* guardSprites = soldierBank({131, 146, 165});
};

TEST_F(HeavyGuard, ABlowToItsFleeThresholdSendsItBackThenAtThePlayerWithAPromptIcon) {
  world.playerAt(285, 68, 0);  // a combo blow
  cActor* g = guard(300, 155, 1);
  g->health = cActor::difficultyValue(DifficultyTable::kSoldierHealth) + 10;
  SoldierWorld::frames(g, 1);
  EXPECT_EQ((*g->params)[0], 3);
  EXPECT_EQ(g->state, 155);
  EXPECT_EQ(world.player->state, 8);  // thrown back out of the blow
  world.playerAt(285, 0, 0);
  int health = g->health;
  playerState().allowItemUse = 1;
  ASSERT_TRUE(SoldierWorld::framesUntil(g, 165, 60));
  EXPECT_GT(g->x - world.player->x, 120);  // backed away from the player first
  EXPECT_EQ(playerState().allowItemUse, 0);
  SoldierWorld::frames(g, 1);
  ASSERT_NE(g->icon, nullptr);
  EXPECT_EQ(g->icon->x, world.player->x);
  EXPECT_EQ(g->icon->y, world.player->y - 85);
  int x = g->x;
  SoldierWorld::frames(g, 1);
  EXPECT_EQ(g->x, x - 10);  // 10 px a frame at the player

  // In retreat the player's blows do not reach it.
  world.playerAt(g->x - 12, 68, 0);
  g->state = 155;
  SoldierWorld::frames(g, 1);
  EXPECT_EQ(g->health, health);
}

TEST_F(HeavyGuard, UpStartsTheStruggleUntilTheGuardsBlowHasReachedThePlayerAfterThatOnlyATap) {
  for (bool reached : {false, true}) {
    SCOPED_TRACE(reached);
    world.playerAt(285, 0, 0);  // facing the guard
    cActor* g = retreatingGuard(298);
    touched(g) = reached ? 1 : 0;
    SoldierWorld::hold(kUp);
    SoldierWorld::frames(g, 1);
    SoldierWorld::hold(0);
    EXPECT_EQ(g->state == 147, !reached);
    if (reached) {
      tapAt(285, SoldierWorld::kFeetY - 85);
      SoldierWorld::frames(g, 1);
      noTap();
      EXPECT_EQ(g->state, 147);
    }
    EXPECT_EQ(world.player->state, 294);
    EXPECT_EQ(g->mashMeter, 40);
    EXPECT_EQ(actors().mashTarget, g);
    EXPECT_EQ(g->x, 285 + 80);
    EXPECT_EQ(touched(g), 0);
    cGame::removeActor(g);
    actors().mashTarget = nullptr;
  }
}

TEST_F(HeavyGuard, TheRetreatWalkTurnsMoreThan139PxPastThePlayerOrAtAWall) {
  world.playerAt(285, 0, 1);  // its back to the guard: up would not start a struggle
  cActor* g = retreatingGuard(300);
  g->x = 285 - 139;
  SoldierWorld::frames(g, 1);
  EXPECT_EQ(g->state, 165);
  g->x = 285 - 150;
  SoldierWorld::frames(g, 1);
  EXPECT_EQ(g->state, 171);
  EXPECT_EQ(g->icon, nullptr);

  for (int row = 5; row < 8; ++row) world.setCell(5, row, 20);
  cActor* atWall = retreatingGuard(190);
  SoldierWorld::frames(atWall, 1);
  EXPECT_EQ(atWall->state, 171);
}

TEST_F(HeavyGuard, AStruggleThePlayerMashesKillsTheGuardAndTheFirstKillGivesItemTwo) {
  cActor* g = struggle();
  ASSERT_EQ(g->state, 147);
  int presses = 0;
  while (g->state == 147 && presses < 10) {
    SoldierWorld::press(SoldierWorld::kFire);
    SoldierWorld::frames(g, 1);
    ++presses;
  }
  SoldierWorld::press(0);
  EXPECT_EQ(presses, 5);  // 40 + 5 x 8
  EXPECT_EQ(g->state, 164);
  EXPECT_EQ(g->health, 0);
  EXPECT_EQ(world.player->state, 287);
  EXPECT_EQ(actors().mashTarget, nullptr);
  EXPECT_EQ(g->icon, nullptr);
  for (int i = 0; i < 20 && !(g->flags & ActorFlag::kDormant); ++i) SoldierWorld::frames(g, 1);
  EXPECT_TRUE(g->flags & ActorFlag::kDormant);
  EXPECT_TRUE(playerState().ownedItems & 2);
  EXPECT_EQ(playerState().currentItem, 2);

  // A second guard's death changes nothing of the player's items.
  playerState().currentItem = 1;
  cActor* second = guard(400, 152);
  second->health = 0;
  for (int i = 0; i < 20 && !(second->flags & ActorFlag::kDormant); ++i) SoldierWorld::frames(second, 1);
  EXPECT_EQ(second->state, 164);
  EXPECT_TRUE(second->flags & ActorFlag::kDormant);
  EXPECT_EQ(playerState().currentItem, 1);
}

TEST_F(HeavyGuard, AStruggleTheGuardWinsSetsItAPoint60PxAheadAndSendsItBackIntoTheRetreat) {
  cActor* g = struggle();
  ASSERT_EQ(g->state, 147);
  tapAt(285, SoldierWorld::kFeetY - 85);  // a tap adds to the presses
  SoldierWorld::frames(g, 1);
  EXPECT_EQ(g->mashMeter, 40 + 9 - 1);
  noTap();
  ASSERT_TRUE(SoldierWorld::framesUntil(g, 149, 60));
  EXPECT_EQ(actors().mashTarget, nullptr);
  EXPECT_EQ(g->icon, nullptr);
  int x = g->x;
  ASSERT_TRUE(SoldierWorld::framesUntil(g, 155, 10));
  EXPECT_EQ(g->offsetX, x - 60);  // it faces left, towards the player
}

TEST_F(HeavyGuard, AGuardHitWhileRunningIntoAWallStopsAtOnceElseItBrakes) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    for (int row = 5; row < 8; ++row) world.setCell(12, row, wall ? 20 : 0);
    cActor* g = guard(355, 156, 0);
    g->vx = 2560;
    SoldierWorld::frames(g, 1);
    if (wall) {
      EXPECT_EQ(g->vx, 0);
      EXPECT_EQ(g->ax, 0);
    } else {
      EXPECT_NE(g->vx, 0);
      EXPECT_EQ(g->ax, 1280);
    }
    EXPECT_EQ(g->mode, 1);
    cGame::removeActor(g);
  }
}

}  // namespace
