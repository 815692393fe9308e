/*
 * Exercises controller actors, undrawn boxes in the level that act on the player who meets them: a
 * pair of linked doors, a hold point, a hiding spot and a shadow. The fixture builds each
 * controller from a level record, moves the player in or out of its box, sets keys and runs frames
 * for just the actors it names. Results are read back from the player, the controller and the
 * shared statics, so the order of placing, keys and frame matters in each step.
 */
#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

// kUpLeft and kUpRight are single bits, while kUp and kDown each combine two bits of the key mask.
constexpr int kUp = 0x4004, kDown = 0x8100, kUpLeft = 0x2, kUpRight = 0x8;

class ControllerPlace : public ::testing::Test {
 protected:
  // The camera rectangle covers both the place inside the box and the one outside, so leaving a
  // controller is not the same as scrolling it out of view.
  ControllerPlace() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn: any state
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 800, 480});
  }
  // A controller whose body box is {x, 200, x + 100, 300}; word 11 and the linked id.
  static cActor* place(int state, int x = 200, int id = 90, int linked = -1, int w11 = 0) {
    // Word 5 is the state, words 9 and 10 the size, 11 and 12 the last two arguments. A door pair
    // needs each id given as the other's link.
    return BehaviourWorld::addFromRecord({10, id, x, 200, 0, state, 0, 0, 0, 100, 100, w11, linked});
  }
  // Matches the default x of 200 only: (250, 260) lies in the box 200 to 300 both ways.
  void inside() { world.place(250, 260); }
  void outside() { world.place(700, 260); }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
};

TEST_F(ControllerPlace, UpInADoorFadesOutAndTheLinkedDoorTakesThePlayerOnceTheFadeIsOver) {
  cActor* from = place(16, 200, 50, 51);
  cActor* to = place(16, 500, 51, 50);
  inside();
  p()->onGround = 1;
  BehaviourWorld::frame({from, to});
  EXPECT_NE(from->icon, nullptr);
  EXPECT_EQ(from->layer, 300);
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({from, to});
  EXPECT_EQ(p()->state, 284);
  EXPECT_EQ(p()->attached, to);
  EXPECT_EQ(from->icon, nullptr);
  EXPECT_TRUE(statics<cGameHudStatics>().fadeOut);
  BehaviourWorld::keys(0);
  to->update();  // the player's update runs the door it is attached to
  EXPECT_EQ(p()->state, 284);  // the fade to black still runs
  // Cleared by hand to play the end of the fade. Until then the linked door leaves the player in
  // state 284.
  statics<cGameHudStatics>().fadeOut = false;
  to->update();
  EXPECT_EQ(p()->state, 285);
  // The linked door's box is 500 to 600 wide and ends at 300, so the player arrives at its middle,
  // 550, with the feet on its bottom edge.
  EXPECT_EQ(p()->x, 550);
  EXPECT_EQ(p()->y, 300);
  EXPECT_EQ(p()->facing, 0);  // no record word gives an arrival facing
  EXPECT_EQ(p()->attached, nullptr);
  const cGameHudStatics& hud = statics<cGameHudStatics>();
  EXPECT_TRUE(hud.fadeIn);
  EXPECT_EQ(hud.fadeLevel, 255);
  EXPECT_EQ(hud.fadeStep, 16);
}

// The two cases differ: on a platform the door shows no icon at all, while in the air the icon
// appears but the held up key does not attach the player.
TEST_F(ControllerPlace, ADoorIsIdleWhileThePlayerStandsOnAPlatformOrInTheAir) {
  cActor* door = place(16, 200, 50, 51);
  place(16, 500, 51, 50);
  cActor* platform = ActorWorld::actorAt(250, 300, world.bank, 51);
  inside();
  p()->onGround = 1;
  statics<cActorStatics>().platformUnderPlayer = platform;
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({door});
  EXPECT_EQ(door->icon, nullptr);
  EXPECT_EQ(p()->attached, nullptr);
  statics<cActorStatics>().platformUnderPlayer = nullptr;
  p()->onGround = 0;
  BehaviourWorld::frame({door});
  EXPECT_NE(door->icon, nullptr);
  EXPECT_EQ(p()->attached, nullptr);
}

TEST_F(ControllerPlace, TheHoldPointHoldsThePlayerAtItsCentreUntilALeapOrADrop) {
  struct Case {
    int key, state, vx, vy, facing;
  } cases[] = {{kUpRight, 19, 4864, -5632, 0}, {kUpLeft, 19, -4864, -5632, 1}, {kDown, 43, 0, 3840, 0}};
  for (const Case& k : cases) {
    cActor* hold = place(17);
    inside();
    // The previous case ends with the player standing, so the airborne state is set again for each
    // key.
    p()->onGround = 0;
    BehaviourWorld::keys(0);
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 1);
    EXPECT_EQ(p()->state, 297);
    // The player was put at (250, 260) and is pulled to the middle of the box, (250, 250).
    EXPECT_EQ(p()->x, 250);
    EXPECT_EQ(p()->y, 250);
    cActor::setAnim(p(), 298);  // the hold's turn ignores the keys
    BehaviourWorld::keys(k.key);
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 1);
    cActor::setAnim(p(), 297);
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 2) << k.key;
    EXPECT_EQ(p()->state, k.state);
    EXPECT_EQ(p()->vx, k.vx);
    EXPECT_EQ(p()->vy, k.vy);
    // The drop does not settle a facing, and the left leap before it may have left 1 behind, so
    // facing is compared for the two leaps only.
    if (k.state == 19) {
      EXPECT_EQ(p()->facing, k.facing);
    }
    // Released, it waits for the player to stand before it holds again.
    BehaviourWorld::keys(0);
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 2);
    // Leaving the box is not enough to rearm the hold: mode stays 2 until onGround is set as well.
    outside();
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 2);
    p()->onGround = 1;
    BehaviourWorld::frame({hold});
    EXPECT_EQ(hold->mode, 0);
    cGame::removeActor(hold);
  }
}

TEST_F(ControllerPlace, AHidingSpotOffersNothingWhileALiveEnemyIsInView) {
  cActor* spot = place(24, 200, 90, -1, 1);
  inside();
  cActor* guard = ActorWorld::actorAt(400, 260, world.bank, 11);
  guard->health = 100;
  guard->mode = 1;
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({spot});
  EXPECT_EQ(spot->icon, nullptr);
  EXPECT_EQ(p()->owner, nullptr);
  guard->mode = 0;  // not alerted: no longer a live enemy
  BehaviourWorld::keys(0);
  BehaviourWorld::frame({spot});
  ASSERT_NE(spot->icon, nullptr);
  EXPECT_EQ(spot->icon->state, 7);
  EXPECT_EQ(spot->icon->x, 200);
  // The icon sits at the left edge of the box, 15 px above its top: 200 - 15 = 185.
  EXPECT_EQ(spot->icon->y, 185);
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({spot});
  EXPECT_EQ(p()->owner, spot);
  EXPECT_EQ(p()->state, 267);
  EXPECT_EQ(spot->icon, nullptr);
  EXPECT_FALSE(cGame::isKeyPressed(kUp));  // the keys are reset
}

// Being in the shadow sets bit 0x100 of the player's mode, blocks item use and moves the player to
// layer -1. Leaving undoes all three, and the last part shows that a target alone prevents the
// hiding.
TEST_F(ControllerPlace, AShadowHidesThePlayerWhileItIsInAndBehindEverythingInTheGlobalMode) {
  cActor* shadow = place(28);
  statics<cActorStatics>().globalModeFlag = 1;
  inside();
  BehaviourWorld::frame({shadow});
  EXPECT_TRUE(p()->mode & 0x100);
  EXPECT_EQ(statics<cOmbristStatics>().allowItemUse, 0);
  EXPECT_EQ(p()->layer, -1);
  outside();
  BehaviourWorld::frame({shadow});
  EXPECT_FALSE(p()->mode & 0x100);
  EXPECT_EQ(statics<cOmbristStatics>().allowItemUse, 1);
  EXPECT_EQ(p()->layer, 100);
  // A player with a target is not hidden.
  statics<cActorStatics>().playerTarget = shadow;
  inside();
  BehaviourWorld::frame({shadow});
  EXPECT_FALSE(p()->mode & 0x100);
}

}  // namespace
