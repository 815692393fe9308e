/*
 * Checks type 67 scenery: targets that break, niches that hide the player and walls that push it
 * out. Each test builds the piece from a record, places the player or another actor on or off its
 * boxes and runs whole frames. The piece acts on the player directly, changing its speed, state,
 * layer or icon, and shares the hiding place, current target and supporting platform through the
 * actor statics.
 */
#include <gtest/gtest.h>

#include "game/cGameCameraStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

// In this world every actor's body box is {x - 5, y - 20, x + 5, y} and its attack box
// {x, y - 10, x + 15, y - 5}. Each animation has 3 frames of 2 ticks.
class Targets : public ::testing::Test {
 protected:
  // Record word 7 is the kind, word 8 the layer.
  static cActor* scenery(int kind, int state, int x = 200) {
    cActor* a = BehaviourWorld::addFromRecord({67, 0, x, 300, 0, state, 0, kind, 7});
    cGame::insertDrawList(a);
    return a;
  }
  cOmbrist* p() { return world.player; }
  static cActorStatics& actors() { return statics<cActorStatics>(); }

  BehaviourWorld world{45};
};

TEST_F(Targets, RunningIntoAStandingTargetBreaksItOnceAndItGoes) {
  statics<cGameCameraStatics>().scrollSpeedFine = 300;
  // Both standing states break into the next number, 19 into 20 and 32 into 33.
  for (int standing : {19, 32}) {
    cActor* t = scenery(2, standing);
    world.place(400, 300);
    BehaviourWorld::frame({t});
    EXPECT_EQ(t->state, standing);
    // At 204 the player's body spans 199 to 209 and overlaps the target's 195 to 205.
    world.place(204, 300);
    cActor::setAnim(p(), 2);
    BehaviourWorld::frame({t});
    EXPECT_EQ(t->state, standing + 1);
    EXPECT_EQ(p()->vy, 1324);
    // Zeroed so that a second event would show as a new speed.
    p()->vy = 0;
    BehaviourWorld::frame({t});  // breaking: no second event
    EXPECT_EQ(p()->vy, 0);
    // Three frames of two ticks make six updates, enough to finish the breaking animation and
    // remove the target.
    for (int i = 0; i < 6; ++i) BehaviourWorld::frame({t});
    EXPECT_FALSE(ActorWorld::listed(t)) << standing;
  }
}

TEST_F(Targets, AShootersCompanionBreaksATargetThatTakesCompanions) {
  struct Case {
    int standing;
    bool broken;
  } cases[] = {{21, true}, {35, false}};
  for (const Case& c : cases) {
    cActor* t = scenery(2, c.standing);
    cActor* shooter = ActorWorld::actorAt(100, 300, world.bank, 26);
    cActor* companion = ActorWorld::actorAt(205, 300, world.bank, 68);
    // The companion hangs on its shooter through child; the shooter is what goes into the draw
    // list.
    shooter->child = companion;
    cGame::insertDrawList(shooter);
    // The player is kept away so that it cannot be what breaks the target.
    world.place(600, 300);
    // Counted after the shooter is listed, so one more actor can only come from the frame itself.
    int listed = statics<cGameActorStatics>().actorCount;
    BehaviourWorld::frame({t});
    EXPECT_EQ(t->state == c.standing + 1, c.broken) << c.standing;
    EXPECT_EQ(shooter->state == 10, c.broken);
    EXPECT_EQ(companion->state == 2, c.broken);
    EXPECT_EQ(statics<cGameActorStatics>().actorCount == listed + 1, c.broken);  // the effect
    cGame::removeActor(t);
  }
}

TEST_F(Targets, ANicheHidesThePlayerUntilAnEnemyIsTargeted) {
  cActor* n = scenery(5, 12);
  (*n->params)[1] = 1;
  world.place(200, 300);
  BehaviourWorld::frame({n});
  // Bit 8 of mode marks the player as hidden. While it is set the player takes the niche's layer,
  // 7, and gets 100 back on leaving.
  EXPECT_TRUE(p()->mode & 8);
  EXPECT_EQ(actors().hidingPlace, n);
  EXPECT_EQ(p()->layer, 7);
  // Having a target is enough to end the hiding, though the player has not moved.
  actors().playerTarget = ActorWorld::actorAt(300, 300, world.bank, 11);
  BehaviourWorld::frame({n});
  EXPECT_FALSE(p()->mode & 8);
  EXPECT_EQ(actors().hidingPlace, nullptr);
  EXPECT_EQ(p()->layer, 100);
}

TEST_F(Targets, ANicheWithoutItsHidingSwitchDoesNothing) {
  // Param 1 keeps the value from the record; the test above has to set it to 1.
  cActor* n = scenery(5, 12);
  world.place(200, 300);
  BehaviourWorld::frame({n});
  EXPECT_FALSE(p()->mode & 8);
  EXPECT_EQ(actors().hidingPlace, nullptr);
}

TEST_F(Targets, APushOutWallOffScreenShowsTheEdgeArrowAndOnScreenPushes) {
  ActorWorld::sprite(10, 105);
  cActor* w = scenery(5, 28);
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  struct Case {
    int x, arrowX, vx, facing;
  } cases[] = {{206, 20, 2560, 1}, {199, 780, -2560, 0}};
  // The side of x 200 decides: from 206 the push is right at 10 px a frame, from 199 it is left.
  // The arrow appears at the opposite edge, 20 px inside the view.
  for (const Case& c : cases) {
    camera.cameraX = 9000, camera.cameraY = 0;
    camera.cameraRect = intArrayOf({9000, 0, 9800, 480});
    world.place(c.x, 300);  // the body meets the attack box {200, 290, 215, 295}
    BehaviourWorld::frame({w});
    ASSERT_NE(p()->icon, nullptr);
    EXPECT_EQ(p()->icon->state, 71);
    EXPECT_EQ(p()->icon->x, 9000 + c.arrowX);
    EXPECT_EQ(p()->icon->y, 300);
    EXPECT_NE(p()->state, 309);
    camera.cameraX = 0;
    camera.cameraRect = intArrayOf({0, 0, 800, 480});
    // The push must also take the player off whatever platform it is standing on.
    actors().platformUnderPlayer = w;
    BehaviourWorld::frame({w});
    EXPECT_EQ(p()->state, 309);
    EXPECT_EQ(p()->timer, 5);
    EXPECT_EQ(p()->vx, c.vx);
    EXPECT_EQ(p()->facing, c.facing);
    EXPECT_EQ(actors().platformUnderPlayer, nullptr);
    world.place(600, 300);
    BehaviourWorld::frame({w});
    EXPECT_EQ(p()->icon, nullptr);
    // Leaves state 309, or the next case's check that an off-screen wall does not push would fail.
    cActor::setAnim(p(), 0);
  }
}

}  // namespace
