/*
 * Checks when two kinds of marker are visible: the hint icon (type 14), driven by the player's
 * place, a linked actor or the squad boss, and the shadow on the ground below the player. Tests
 * set up the player, camera or statics, play single frames of the marker, then read its hidden
 * flag. An icon that is finished leaves the actor list altogether, which is checked apart from
 * being hidden.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

bool shown(cActor* a) { return !(a->flags & ActorFlag::kHidden); }

class HintIcon : public ::testing::Test {
 protected:
  // The hint box is {200, 200, 300, 300}; the record hides the icon until the player comes.
  static cActor* icon(int mode, int linked = -1, int waitY = 0) {
    // Word 4 is the mode, 8 the height to wait for, 9 and 10 the box's size and 11 the linked
    // actor's id. The 0x80 in word 6 starts it hidden, yet a mode 999 icon shows from the start.
    return BehaviourWorld::addFromRecord({14, 70, 200, 200, mode, 0, 0x80, 0, waitY, 100, 100, linked});
  }
  void inside() { world.place(250, 250); }
  void outside() { world.place(600, 250); }

  BehaviourWorld world;
};

TEST_F(HintIcon, ItShowsOnTheFirstFrameInItsBoxAndIsGoneOnceThePlayerLeaves) {
  cActor* once = icon(0);
  outside();
  BehaviourWorld::frame({once});
  // A player who has not come yet does not use the icon up: it is removed on leaving only after it
  // has been shown.
  EXPECT_FALSE(shown(once));
  inside();
  BehaviourWorld::frame({once});
  EXPECT_TRUE(shown(once));
  BehaviourWorld::frame({once});
  EXPECT_TRUE(ActorWorld::listed(once));
  outside();
  BehaviourWorld::frame({once});
  EXPECT_FALSE(ActorWorld::listed(once));
}

TEST_F(HintIcon, ModeOneHidesOnLeavingAndShowsAgainOnTheNextVisit) {
  cActor* again = icon(1);
  for (int visit = 0; visit < 2; ++visit) {
    inside();
    BehaviourWorld::frame({again});
    EXPECT_TRUE(shown(again));
    outside();
    BehaviourWorld::frame({again});
    EXPECT_FALSE(shown(again));
    EXPECT_TRUE(ActorWorld::listed(again));
  }
}

TEST_F(HintIcon, ItStaysHiddenWhileThePlayerHasATargetInReach) {
  cActor* hint = icon(0);
  cActor* guard = ActorWorld::actorAt(330, 250, world.bank, 11);
  statics<cActorStatics>().nearTarget = guard;
  inside();  // facing right, towards the guard
  BehaviourWorld::frame({hint});
  EXPECT_FALSE(shown(hint));
  statics<cActorStatics>().nearTarget = nullptr;
  // The icon appears without a new entry into the box, so the target merely holds it back.
  BehaviourWorld::frame({hint});
  EXPECT_TRUE(shown(hint));
}

TEST_F(HintIcon, ALinkedIconWaitsForItsHeightAndStaysFifteenFramesAfterItsActorShowsUp) {
  world.scrollingLevel();
  // Speeds count 256 to the pixel, so the icon moves half a pixel a frame along with the view.
  statics<cGameCameraStatics>().scrollSpeedFine = 128;
  cActor* linked = ActorWorld::actorAt(900, 900, world.bank, 11);
  linked->id = 88;
  linked->flags |= ActorFlag::kDormant;
  cActor* hint = icon(0, 88, 150);
  EXPECT_FALSE(shown(hint));
  // The player stays out of the box for the whole test: a linked icon shows by its height in the
  // view instead.
  outside();
  statics<cGameCameraStatics>().cameraY = 100;  // the icon is 100 px down the view
  BehaviourWorld::frame({hint});
  EXPECT_FALSE(shown(hint));
  // Now the icon is 200 px down the view, past the 150 it waits for.
  statics<cGameCameraStatics>().cameraY = 0;
  // Twenty frames are more than the fifteen it has left later, which proves that the count starts
  // only once the linked actor is no longer dormant.
  for (int i = 0; i < 20; ++i) BehaviourWorld::frame({hint});
  EXPECT_TRUE(shown(hint));
  EXPECT_EQ(hint->vy, 128);
  EXPECT_TRUE(hint->flags & ActorFlag::kAlwaysAwake);
  linked->flags &= ~ActorFlag::kDormant;
  int frames = 0;
  while (ActorWorld::listed(hint) && frames < 30) {
    statics<cGameCameraStatics>().cameraY = hint->y - 200;  // the view scrolls with it
    BehaviourWorld::frame({hint});
    ++frames;
  }
  EXPECT_EQ(frames, 15);
}

TEST_F(HintIcon, ADormantOrStoppedIconDoesNothing) {
  cActor* inert = icon(888);
  cActor* stopped = icon(0);
  cActor::setAnim(stopped, 32);
  inside();
  BehaviourWorld::frame({inert, stopped});
  EXPECT_FALSE(shown(inert));
  EXPECT_FALSE(shown(stopped));
}

TEST_F(HintIcon, ABossIconShowsOnlyWhileTheSquadBossIsReady) {
  cActor* hint = icon(999);
  EXPECT_TRUE(shown(hint));
  outside();
  BehaviourWorld::frame({hint});
  EXPECT_TRUE(shown(hint));  // no boss: left as it is
  cActor* boss = ActorWorld::actorAt(0, 0, world.bank, 33);
  statics<cGameActorStatics>().leaderActor = boss;
  boss->subState = 3;
  // The player is still outside the box, so the boss's sub-state alone decides: 3 hides the icon,
  // 8 shows it.
  BehaviourWorld::frame({hint});
  EXPECT_FALSE(shown(hint));
  boss->subState = 8;
  BehaviourWorld::frame({hint});
  EXPECT_TRUE(shown(hint));
}

class GroundMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    cActor::createGroundMarker(world.player, 99);
    marker = statics<cGameActorStatics>().groundMarker;
    for (int col = 0; col < ActorWorld::kCols; ++col) world.setCell(col, 8, 20);  // the floor's top at y 240
  }
  // In the air the marker has to search the map for a floor, cell by cell from the player's row: y
  // 110 is row 3 and tests rows 3 to 7, y 120 is row 4 and reaches row 8.
  void jumpAt(int y) {
    world.place(100, y);
    world.player->onGround = 0;
    cActor::setAnim(world.player, 21);
  }

  BehaviourWorld world;
  cActor* marker = nullptr;
};

TEST_F(GroundMarker, TheShadowLiesOnTheFloorBelowAJumpWithinFourRows) {
  jumpAt(110);  // row 3: the floor row is 3 + 5 away
  BehaviourWorld::frame({marker});
  EXPECT_FALSE(shown(marker));
  jumpAt(120);  // row 4: the floor is the fifth row tested
  BehaviourWorld::frame({marker});
  EXPECT_TRUE(shown(marker));
  EXPECT_EQ(marker->x, 100);
  EXPECT_EQ(marker->y, 240);
  world.place(100, 239);
  world.player->onGround = 1;
  cActor::setAnim(world.player, 0);
  BehaviourWorld::frame({marker});
  // On the ground it takes the player's own y, not the floor row's top at 240.
  EXPECT_EQ(marker->y, 239);
  EXPECT_TRUE(shown(marker));
  // In these states the shadow is hidden even though the player is on the ground.
  for (int state : {61, 199, 291}) {
    cActor::setAnim(world.player, state);
    BehaviourWorld::frame({marker});
    EXPECT_FALSE(shown(marker));
  }
}

TEST_F(GroundMarker, OnACarrierItSitsThreePixelsBelowItsTopAndOnAnyOtherPlatformThereIsNone) {
  cActor* carrier = ActorWorld::actorAt(100, 200, world.bank, 51);
  statics<cActorStatics>().platformUnderPlayer = carrier;
  world.place(100, 180);
  BehaviourWorld::frame({marker});
  EXPECT_TRUE(shown(marker));
  EXPECT_EQ(marker->y, (*carrier->bodyBox)[1] + 3);
  // Changing the type in place leaves position and box as they were, so the type alone makes the
  // shadow go.
  carrier->type = 43;
  BehaviourWorld::frame({marker});
  EXPECT_FALSE(shown(marker));
}

}  // namespace
