/*
 * Exercises the markers a duel boss shows before it acts, and the fall that follows its drop. One
 * marker, kept in the boss's carried pointer, serves three modes: the hunt for the player, the
 * stand above the boss and the warning of its distance attack. A second one, kept as its child,
 * announces a throw. The tests call the marker updates directly and read their result, which tells
 * the boss whether to wait, together with the marker's place and hidden flag.
 */
#include <gtest/gtest.h>

#include "game/cGameCameraStatics.h"
#include "tests/behaviours/DuelBossWorld.h"

namespace {

class DuelBossMarkers : public DuelBossWorld {
 protected:
  static bool shown(const cActor* a) { return !(a->flags & ActorFlag::kHidden); }
};

// The first call puts the marker at the player, calls 2 to 30 move it, and call 31 returns false
// and drops the boss.
TEST_F(DuelBossMarkers, AWholeHuntDropsTheBossAboveTheViewWhereTheMarkerStopped) {
  cActor* b = addBoss(400);
  statics<cGameCameraStatics>().cameraY = 20;
  playerAt(100);
  ASSERT_TRUE(cActor::updateBossMarker(b, 0));
  cActor* m = b->carried;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 100);
  EXPECT_EQ(m->y, 70);
  EXPECT_EQ(m->state, 74);
  EXPECT_TRUE(shown(m));
  playerAt(300);
  for (int call = 2; call <= 30; ++call) ASSERT_TRUE(cActor::updateBossMarker(b, 0)) << call;
  // The 29 moves start at 100 and aim at 300. Fifteen reach 295, the next one passes to 308, and
  // from there the marker swings between the two, ending at 295 after an odd count.
  EXPECT_EQ(m->x, 100 + 13 * 15) << "13 px a frame towards the player, then to and fro about it";
  EXPECT_FALSE(cActor::updateBossMarker(b, 0));
  EXPECT_EQ(b->x, m->x);
  // The boss appears 60 px above the camera's top: 20 - 60 = -40.
  EXPECT_EQ(b->y, -40);
  EXPECT_EQ(b->valueD, 30);
  EXPECT_EQ(m->state, -1);
  EXPECT_FALSE(shown(m));
  // Far from the last stop at 295, so a marker that simply carried on would be noticed.
  playerAt(500);
  cActor::updateBossMarker(b, 0);
  EXPECT_EQ(m->x, 500) << "the next hunt starts at the player";
}

TEST_F(DuelBossMarkers, OffStageInTheLastPhaseItHuntsThenDropsAndLandsOnTheFloor) {
  cActor* b = addBoss(400);
  b->health = 600;
  statics<cActorStatics>().bossFlags[0] = statics<cActorStatics>().bossFlags[1] = 1;
  cActor::setAnim(b, 24);
  b->returnState = 18;
  b->timer = 0;
  statics<cGameCameraStatics>().cameraY = 60;  // it drops in at the map's top row
  playerAt(200);
  // Forty frames leave room for the hunt of about 30 before the boss changes to its returnState.
  ASSERT_TRUE(framesUntil(b, [&] { return b->state == 18; }, 40));
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(b->y, 0);
  ASSERT_TRUE(framesUntil(b, [&] { return b->state == 19; }, 2)) << "it falls at once";
  EXPECT_TRUE(framesUntil(b, [&] { return b->y == kFloorY && b->vy == 0; }, 20));
}

TEST_F(DuelBossMarkers, OverTheBossTheMarkerStandsItsFramesThenHides) {
  cActor* b = addBoss(400);
  b->valueE = 2;
  // The first two calls must return true. The third is still made, since the call comes first in
  // the condition, but its result is left open.
  for (int call = 0; call < 3; ++call) ASSERT_TRUE(cActor::updateBossMarker(b, 1) || call == 2);
  cActor* m = b->carried;
  EXPECT_EQ(m->state, 54);
  EXPECT_EQ(m->x, 400);
  EXPECT_EQ(m->y, kFloorY - 90);
  EXPECT_FALSE(shown(m));
  EXPECT_EQ(b->valueE, -1);
}

class CaughtJump : public DuelBossMarkers {
 protected:
  void SetUp() override {
    boss = addBoss(400);
    cActor::setAnim(boss, 3);
    boss->facing = 1;  // towards the player
    playerAt(100);
    world.player->onGround = 1;
  }
  cActor* boss = nullptr;
};

TEST_F(CaughtJump, AJumpBegunInTheFirstFramesOfTheDistanceAttackIsCaughtAtAnyDistance) {
  for (int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    // Each catch moves the boss on to frame 2, so the second pass has to put it back into the
    // early frames.
    boss->frame = 1;
    cActor::setAnim(world.player, 0);
    cActor::setAnim(world.player, 18);
    world.player->facing = facing;
    EXPECT_FALSE(cActor::updateBossMarker(boss, 2));
    EXPECT_EQ(world.player->state, 10);
    // The player is thrown against its own facing: to the left with facing 0, to the right with
    // facing 1.
    EXPECT_EQ(world.player->vx, facing == 0 ? -6144 : 6144);
    EXPECT_EQ(boss->frame, 2);
    EXPECT_EQ(boss->frameTimer, 0);
    EXPECT_TRUE(statics<cActorStatics>().slowMotion);
    EXPECT_EQ(statics<cActorStatics>().slowMotionDivisor, 4);
  }
  cActor* line = world.player->child;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->type, -999);
  // That is 150 px a frame at 256 units to the pixel, starting from the left edge of the boss's
  // body.
  EXPECT_EQ(line->vx, -38400) << "along the boss's facing, towards the player";
  EXPECT_EQ(line->x, (*boss->bodyBox)[0]);
  EXPECT_EQ(line->y, boss->y - 50);
}

TEST_F(CaughtJump, TheWarningHidesWhileThePlayerIsInTheAirAndGoesAfterTheFirstThreeFrames) {
  cActor::setAnim(world.player, 18);
  // State 18 off the ground is a jump already under way, so it is not caught, unlike one with
  // onGround still set.
  world.player->onGround = 0;
  EXPECT_FALSE(cActor::updateBossMarker(boss, 2));
  cActor* m = boss->carried;
  EXPECT_EQ(m->state, 45);
  EXPECT_FALSE(shown(m));
  EXPECT_NE(world.player->state, 10);
  cActor::setAnim(world.player, 0);
  world.player->onGround = 1;
  EXPECT_FALSE(cActor::updateBossMarker(boss, 2));
  EXPECT_TRUE(shown(m));
  EXPECT_EQ(m->x, 100);
  EXPECT_EQ(m->y, kFloorY - 90);
  // From frame 3 the result turns true and the warning is hidden, even with the player on the
  // ground.
  boss->frame = 3;
  EXPECT_TRUE(cActor::updateBossMarker(boss, 2));
  EXPECT_FALSE(shown(m));
}

TEST_F(DuelBossMarkers, TheThrowMarkerShowsAtFrameZeroOverAReadyContainerOrThePlayer) {
  cActor* b = addBoss(400);
  cActor::setAnim(b, 3);
  playerAt(100);
  EXPECT_TRUE(cActor::updateThrowMarker(b));
  cActor* m = b->child;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->state, 41);
  EXPECT_TRUE(shown(m));
  EXPECT_EQ(m->x, 100);
  EXPECT_EQ(m->y, (*world.player->bodyBox)[1]);
  cActor* container = ActorWorld::actorAt(150, kFloorY, world.bank, 4);
  cActor::setAnim(container, 30);
  // The container counts only once it is in the drawn list. The marker then leaves the player at
  // 100 for the container at 150.
  drawn({container});
  EXPECT_TRUE(cActor::updateThrowMarker(b));
  EXPECT_EQ(m->x, 150);
  EXPECT_EQ(m->y, kFloorY - 10);
  b->frame = 1;
  EXPECT_FALSE(cActor::updateThrowMarker(b));
  EXPECT_FALSE(shown(m));
}

TEST_F(DuelBossMarkers, AFallStartsOverThreeOpenCellsAndOtherwiseSettlesOnTheFloorBelow) {
  struct Case {
    int y;
    bool onFloor;
    int settledY;
  };
  // Row 9 is the floor: from row 6 three open cells, from rows 7 and 8 a floor one or two below.
  for (Case c : {Case{185, false, 185}, Case{215, true, kFloorY}, Case{245, true, kFloorY}, Case{280, true, kFloorY}}) {
    SCOPED_TRACE(c.y);
    cActor* a = ActorWorld::actorAt(100, c.y, world.bank, 1);
    // A speed that neither outcome keeps, so the test sees it replaced by 0 on a floor or by 7680
    // at the start of a fall.
    a->vy = 100;
    EXPECT_EQ(cActor::startFallIfNoFloor(a), c.onFloor);
    // The last case, 280, starts in the floor row itself (280 / 30 = 9) and is set to the same
    // kFloorY as those above it.
    EXPECT_EQ(a->y, c.settledY);
    EXPECT_EQ(a->vy, c.onFloor ? 0 : 7680);
    EXPECT_EQ(a->ay, c.onFloor ? 0 : 2048);
  }
}

}  // namespace
