/*
 * Puts a standing player into one prepared situation, runs the player's frame through behave() or
 * frame(), and reads back state, speeds, life and mode. What the tests change lives partly in the
 * player object and partly in shared statics and map cells, so those values must be set before the
 * frame that is to see them. Several tests run further frames on the same player, and there the
 * order of the steps is part of what is checked.
 */
#include "tests/player/OnFootFixture.h"

namespace {

using PlayerUpdate = OnFoot;

// 9000 lies above the fall limit of 7680, so a clamp that still ran would show in both the speed
// and the counter.
TEST_F(PlayerUpdate, AFrozenPlayerDoesNothingNotEvenTheFallClamp) {
  statics<cGameActorStatics>().playerFrozen = true;
  cActor::setAnim(player, 43);
  player->vy = 9000;
  player->valueD = 0;
  behave();
  EXPECT_EQ(player->vy, 9000);
  EXPECT_EQ(statics<cOmbristStatics>().clampedFallFrames, 0);
  EXPECT_EQ(player->state, 43);
}

TEST_F(PlayerUpdate, TheFallSpeedIsClampedAndTheClampedFramesCounted) {
  player->y = 60;
  cActor::collideWithMap(player, false);  // the fall keeps the body's centre
  cActor::startFall(player, 0);
  cOmbristStatics& ps = statics<cOmbristStatics>();
  struct Case { int32_t vy, after; int32_t clamped; };
  // The cases share one player and depend on their order: 7681 and 9000 count 1 and 2, 7680 is
  // exactly the limit and resets the count to 0, and 8000 starts again at 1.
  for (Case c : {Case{7681, 7680, 1}, Case{9000, 7680, 2}, Case{7680, 7680, 0}, Case{8000, 7680, 1}}) {
    player->vy = c.vy;
    behave();
    EXPECT_EQ(player->vy, c.after) << c.vy;
    EXPECT_EQ(ps.clampedFallFrames, c.clamped) << c.vy;
  }
}

TEST_F(PlayerUpdate, ADeadlyCellKillsUnlessThePlayerStandsOnAPlatformActor) {
  world.setCell(player->x / 30, kFloorRow, 2);
  cActor* platform = PlayerWorld::actorAt(player->x, kStandY + 10, cGame::getSprite(0), 43);
  statics<cActorStatics>().platformUnderPlayer = platform;
  behave();
  EXPECT_NE(player->state, 50);
  EXPECT_EQ(life(), 100);

  // The same deadly cell now acts, because the platform was the one thing holding it off: a single
  // call takes life from 100 to 0.
  statics<cActorStatics>().platformUnderPlayer = nullptr;
  behave();
  EXPECT_EQ(player->state, 50);
  EXPECT_EQ(life(), 0);
  EXPECT_EQ(player->vy, 0);
}

TEST_F(PlayerUpdate, TheCombatAlertRaisesTheModeAndItsEndLowersIt) {
  struct Case { int32_t alert, mode, after; };
  for (Case c : {Case{0, 0, 2}, Case{0, 1, 2}, Case{0, 8, 8}, Case{60, 2, 3}, Case{60, 1, 1}, Case{60, 8, 9}}) {
    statics<cGameActorStatics>().combatAlert = c.alert;
    player->mode = c.mode;
    behave();
    EXPECT_EQ(player->mode, c.after) << c.alert << " " << c.mode;
  }
}

TEST_F(PlayerUpdate, AFullMeterWithoutAmbientActorsSpawnsAZoneWithoutScript) {
  statics<cActorStatics>().globalModeFlag = 1;
  player->mode = 0x100 | 2;
  (*player->params)[1] = 120;
  int before = statics<cGameActorStatics>().actorCount;
  behave();
  cGameActorStatics& g = statics<cGameActorStatics>();
  // The next line indexes the last slot of the actor list, so the test must stop here if nothing
  // was added.
  ASSERT_EQ(g.actorCount, before + 1);
  auto* zone = static_cast<cActor*>((*g.actors)[g.actorCount - 1]);
  EXPECT_EQ(zone->type, 5);
  EXPECT_EQ(zone->groupRow, -1);  // the script id
  EXPECT_EQ(zone->scriptId, -1);
  EXPECT_EQ(player->mode & 0x110, 0x10);
  EXPECT_EQ((*player->params)[1], 120);  // held while the global mode hides nothing
}

TEST_F(PlayerUpdate, TheHoldPhaseCountsMillisecondsBackToTheMeter) {
  player->mode = 0x10 | 2;
  statics<KSLibLoopStatics>().frameTime = 1000;
  behave();
  // Each call uses up one frame time of 1000, so 2000 remain here and two more calls end the
  // phase, swapping bit 0x10 for 0x100.
  EXPECT_EQ((*player->params)[0], 2000);
  behave();
  behave();
  EXPECT_EQ(player->mode & 0x110, 0x100);
}

// '2' counts as up: a take-off (233) that goes on at once into the jump (22), which turns into
// 23 in the frame in which the next gravity step would stop the rise.
TEST_F(PlayerUpdate, TwoJumpsThroughTheTakeOffToTheTopOfTheJump) {
  keys(0x4);
  frame();
  EXPECT_EQ(player->state, 233);
  frame();
  EXPECT_EQ(player->state, 22);
  EXPECT_EQ(player->vy, -7680);
  EXPECT_EQ(player->vx, 3072);
  int32_t lastVy = 0;
  // The bound of 30 frames ends the loop if the state never changes.
  for (int i = 0; i < 30 && player->state == 22; ++i) {
    lastVy = player->vy;
    frame();
  }
  ASSERT_EQ(player->state, 23);
  EXPECT_LT(player->vy, 0);
  // Steps of 2048 from -7680 would give -5632, -3584 and -1536, and one more would pass zero.
  EXPECT_GE(player->vy + 2048, 0);
  EXPECT_LT(lastVy, player->vy);
}

TEST_F(PlayerUpdate, TheBackwardDiagonalFlipsBack) {
  keys(0x2);  // '1', behind a player facing right
  behave();
  EXPECT_EQ(player->state, 20);
  cOmbrist* p = player = standing(450);
  p->facing = 1;
  keys(0x2);  // ahead of a player facing left: a jump
  behave();
  EXPECT_EQ(p->state, 233);
}

TEST_F(PlayerUpdate, CrouchedUnderALowCeilingUpDoesNotJump) {
  cActor::setAnim(player, 79);
  const IntArray& box = *player->bodyBox;
  // The ceiling goes into the column of the body's middle, one row above the row that holds its
  // top edge.
  world.setCell((box[0] + box[2]) / 2 / 30, box[1] / 30 - 1, 13);
  keys(0x4004);
  behave();
  EXPECT_EQ(player->state, 79);
}

TEST_F(PlayerUpdate, AHazardCellHurtsThroughTheHurtEvent) {
  world.setCell(player->x / 30, kFloorRow, 6);
  statics<cGameActorStatics>().difficulty = 1;
  behave();
  EXPECT_EQ(life(), 90);
  EXPECT_EQ(player->state, 43);
}

TEST_F(PlayerUpdate, AStateWithoutHandlerEndsWithItsAnimation) {
  cActor::setAnim(player, 53);  // after the entry into a code-9 cell: no handler of its own
  behave();
  EXPECT_EQ(player->state, 53);
  endAnimation();
  behave();
  EXPECT_EQ(player->state, 0);
}

}  // namespace
