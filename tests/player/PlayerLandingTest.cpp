/*
 * Checks how falls end: on the floor, in a pit, in a catch zone, at a wall or bar, or with the
 * loss of the level. The tests place a player in a falling or jumping state and run single
 * behave() passes, since landing and grabbing are decided there. fallStartY carries the height of
 * the fall into the landing. Effects that end the level wait for the end of the animation, so
 * those tests check before and after endAnimation().
 */
#include "game/cGameSoundStatics.h"
#include "tests/player/OnFootFixture.h"

namespace {

class PlayerLanding : public OnFoot {
 protected:
  // A player in `state` just above the floor, moving down, whose fall began `rows` rows up.
  void fallingOnto(int state, int rows) {
    player = standing(300);
    cActor::setAnim(player, state);
    player->vy = 512;
    statics<cOmbristStatics>().fallStartY = player->y - rows * 30;
  }
};

// The cost is 5 life a row for the whole fall, not just for the rows past the limit: 19 rows cost
// nothing, 20 cost 100 and 25 cost 125.
TEST_F(PlayerLanding, AFallOfTwentyRowsOrMoreHurts) {
  struct Case { int rows; bool hurts; };
  for (Case c : {Case{19, false}, Case{20, true}, Case{25, true}}) {
    fallingOnto(43, c.rows);
    // Enough life to survive the longest fall here, so that the exact loss can be read.
    life() = 500;
    behave();
    EXPECT_EQ(player->state, 5) << c.rows;
    EXPECT_EQ(life(), c.hurts ? 500 - 5 * c.rows : 500) << c.rows;
  }
}

TEST_F(PlayerLanding, NoFallDamageWhileInvulnerable) {
  // Thirty rows would cost 150, more than the 100 life left, yet the running cooldown spares the
  // player and the landing state is still entered.
  fallingOnto(43, 30);
  life() = 100;
  statics<cOmbristStatics>().hurtCooldown = 5;
  behave();
  EXPECT_EQ(player->state, 5);
  EXPECT_EQ(life(), 100);
}

TEST_F(PlayerLanding, TheZoneLeapLandsInItsOwnLandingAndEveryOtherFallInFive) {
  struct Case { int state, after; };
  for (Case c : {Case{150, 152}, Case{43, 5}, Case{35, 5}, Case{22, 5}, Case{18, 5}}) {
    fallingOnto(c.state, 0);
    player->vx = 1000;
    behave();
    EXPECT_EQ(player->state, c.after) << c.state;
    EXPECT_EQ(player->vy, 1) << c.state;
    EXPECT_EQ(player->y, kStandY) << c.state;
  }
}

// The saved count is 16 bits with the low byte at 31 and the high byte at 32. The low byte must be
// taken without its sign, so 0xFF and 0x00 give 255, while the sign of the high byte counts, so
// 0xFF and 0xFF give -1.
TEST_F(PlayerLanding, FallingOutOfTheLevelTakesBackTheCollectiblesSinceTheSave) {
  cGameActorStatics& g = statics<cGameActorStatics>();
  g.saveRecord = newByteArray(512);
  struct Case { int low, high; int32_t count; };
  for (Case c : {Case{0x34, 0x12, 0x1234}, Case{0xFF, 0x00, 255}, Case{0xFF, 0xFF, -1}}) {
    (*g.saveRecord)[31] = static_cast<int8_t>(c.low);
    (*g.saveRecord)[32] = static_cast<int8_t>(c.high);
    g.collectibleCount = 4000;
    player = standing(300, 147);
    behave();
    EXPECT_EQ(g.collectibleCount, 4000);  // not before the animation ends
    endAnimation();
    behave();
    EXPECT_EQ(g.collectibleCount, c.count);
    EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kMessageOverGame);
    EXPECT_TRUE(statics<cOmbristStatics>().fallingOut);
  }
}

TEST_F(PlayerLanding, APitSwallowsAFallingPlayerWithNothingToHoldIt) {
  player = standing(300);
  cActor::startFall(player, 0);
  world.setCell(10, kFloorRow, 3);  // above the feet
  // Moved only after the fall has begun, one row lower, so that the pit cell lies behind the
  // player.
  player->y = kStandY + 30;
  behave();
  EXPECT_EQ(player->state, 147);
}

TEST_F(PlayerLanding, ACatchZoneHoldsTheFallingPlayer) {
  cOmbristStatics& ps = statics<cOmbristStatics>();
  struct Case { int mode; bool zone; int state; int x; };
  // Mode 1 puts the player on the zone's left edge; without a zone it stays where it is.
  for (Case c : {Case{0, false, 29, 300}, Case{1, true, 315, 245}, Case{1, false, 315, 300}}) {
    player = standing(300);
    player->y = 100;
    cActor::collideWithMap(player, false);  // the fall keeps the body's centre
    cActor::startFall(player, 0);
    ps.zoneCatchMode = c.mode;
    cActor* zone = nullptr;
    if (c.zone) {
      zone = PlayerWorld::actorAt(250, 120, cGame::getSprite(0), 10);
      zone->bodyBox = intArrayOf({245, 60, 290, 200});  // a zone's box comes from its record
    }
    // Set in each case, to null as well, so that the zone of an earlier case cannot catch this
    // player.
    statics<cActorStatics>().playerZone = zone;
    behave();
    EXPECT_EQ(player->state, c.state) << c.mode << c.zone;
    EXPECT_EQ(player->x, c.x) << c.mode << c.zone;
    EXPECT_EQ(player->vy, 2304);
  }
}

TEST_F(PlayerLanding, TheDeadPlayerEndsTheLevelWhenItsAnimationIsOver) {
  cActor::setAnim(player, 50);
  // The state is set up in the middle of its animation, so the first pass must clear the life and
  // cut the speed to a quarter without ending the level.
  player->frame = 1;
  player->frameTimer = 0;
  player->vx = 1000;
  behave();
  EXPECT_EQ(life(), 0);
  EXPECT_EQ(player->vx, 250);
  EXPECT_NE(statics<KSLibLoopStatics>().gameState, GameState::kMessageOverGame);
  endAnimation();
  behave();
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kMessageOverGame);
}

}  // namespace

namespace {

using PlayerAirborne = OnFoot;

TEST_F(PlayerAirborne, UpInTheAirArmsTheWallGrabAndAnArmedJumpIntoAWallGrabsIt) {
  struct Case { bool armedByUp; int state; };
  for (Case c : {Case{true, 101}, Case{false, 22}}) {
    player = standing(324);  // the body's right edge against the wall cells of column 11
    world.setCell(11, kFloorRow - 1, 20);
    world.setCell(11, kFloorRow - 2, 20);
    cActor::setAnim(player, 22);
    // valueD holds the armed grab. The first pass sets it from the up key, and the second runs
    // with no key, so a grab there proves that the stored value counts and not the key.
    player->valueD = 0;
    keys(0, c.armedByUp ? 0x4004 : 0);
    behave();
    EXPECT_EQ(player->valueD, c.armedByUp ? 1 : 0);
    int actors = statics<cGameActorStatics>().actorCount;
    keys(0);
    behave();
    EXPECT_EQ(player->state, c.state) << c.armedByUp;
    if (!c.armedByUp) continue;
    EXPECT_EQ(player->valueD, 0);  // used up
    // The three values joined by OR give 0 only if each of them is 0.
    EXPECT_EQ(player->vx | player->vy | player->ay, 0);
    ASSERT_EQ(statics<cGameActorStatics>().actorCount, actors + 1);
    auto* dust = static_cast<cActor*>((*statics<cGameActorStatics>().actors)[actors]);
    EXPECT_EQ(dust->type, 8);
    EXPECT_EQ(dust->state, 17);
  }
}

TEST_F(PlayerAirborne, ABarCellAtTheHeadIsGrabbed) {
  cActor::setAnim(player, 22);
  // Code 5 in the row above the floor, where the player's head is, acts as a bar and stops the
  // jump in state 280.
  world.setCell(10, kFloorRow - 1, 5);
  behave();
  EXPECT_EQ(player->state, 280);
  EXPECT_EQ(player->y, (kFloorRow - 1) * 30 + 15);  // hanging from the middle of the head's row
}

}  // namespace
