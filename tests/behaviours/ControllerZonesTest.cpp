/*
 * Exercises controller zones that change the camera, the HUD, the message or the player's state
 * when the player is in their box. Some keep their effect while the player stays and undo it on
 * leaving, others act once and remove themselves from the actor list. Each test builds a zone from
 * named record words, moves the player and runs a frame for the listed actors. The effects live in
 * shared statics, so a zone has to run one more frame after the player has left before its
 * clean-up can be seen.
 */
#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "runtime/String.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

// Record words 4 and 11 to 15 of a controller: valueC, valueD, linkedId, valueG, groupRow, group.
struct Fields {
  // The defaults let a test name only the words its zone reads. linked is the one that starts at
  // -1 instead of 0.
  int c = 0, d = 0, linked = -1, g = 0, row = 0, group = 0;
};

class ControllerZone : public ::testing::Test {
 protected:
  ControllerZone() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn: any state
    camera().cameraRect = intArrayOf({0, 0, 800, 480});
  }
  // A controller whose body box is {x, 200, x + 100, 300}.
  static cActor* zone(int state, Fields f = {}, int x = 200, int id = 90) {
    // The fields go to words 4 and 11 to 15 in this order, so a change to the list shifts what the
    // zones read.
    return BehaviourWorld::addFromRecord(
        {10, id, x, 200, f.c, state, 0, 0, 0, 100, 100, f.d, f.linked, f.g, f.row, f.group});
  }
  // The default fits a zone at x 200. A zone placed elsewhere needs its own x here.
  void inside(int x = 250) { world.place(x, 260); }
  void outside() { world.place(700, 260); }
  // Replaces the level's whole text table. A hint zone's word d is an index into it, counted from
  // 0.
  static void levelTexts(std::initializer_list<const char*> texts) {
    ObjectArray* table = newObjectArray(classIndexOf("String"), static_cast<int32_t>(texts.size()));
    statics<cGameLevelStatics>().levelTexts = table;
    int i = 0;
    for (const char* t : texts) (*table)[i++] = String::create(t);
  }
  static cGameCameraStatics& camera() { return statics<cGameCameraStatics>(); }
  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  static cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }

  BehaviourWorld world;
};

// A word of 0 means that offset is left alone, so the earlier 33 survives in x while y becomes
// 120. Leaving clears both, even the x offset this zone did not set.
TEST_F(ControllerZone, ACameraOffsetZoneSetsTheOffsetsItHasAndClearsBothOnLeaving) {
  camera().cameraOffsetX = 33;
  cActor* c = zone(0, {.g = 0, .row = 120});
  inside();
  BehaviourWorld::frame({c});
  EXPECT_EQ(camera().cameraOffsetX, 33);
  EXPECT_EQ(camera().cameraOffsetY, 120);
  outside();
  BehaviourWorld::frame({c});
  EXPECT_EQ(camera().cameraOffsetX, 0);
  EXPECT_EQ(camera().cameraOffsetY, 0);
}

// The distance is divided by 11 in whole pixels before it is scaled by 256. From 290 to 400 that
// is 110 / 11 = 10, giving 2560; from 300 it is 100 / 11 = 9, giving 2304 and not 2327. A target
// of 0 gives speed 0, yet the player still counts as in the zone.
TEST_F(ControllerZone, ALeapZoneAimsTheLeapAtItsTargetInElevenFrames) {
  struct Case {
    int target, x, speed;
  } cases[] = {{400, 290, 2560}, {400, 510, -2560}, {400, 300, 2304}, {0, 290, 0}};
  for (const Case& k : cases) {
    // Starting the box 50 px left of the player puts the player in its middle for each case.
    cActor* c = zone(33, {.row = k.target}, k.x - 50);
    inside(k.x);
    BehaviourWorld::frame({c});
    EXPECT_EQ(playerState().leapSpeed, k.speed) << k.target << " from " << k.x;
    EXPECT_EQ(playerState().inLeapZone, 1);
    outside();
    BehaviourWorld::frame({c});
    EXPECT_EQ(playerState().inLeapZone, 0);
    cGame::removeActor(c);
  }
}

TEST_F(ControllerZone, TheGlobalModeToggleFlipsOnceAtTheFirstTouchAndIsGone) {
  // Starts at 1 so that the 0 expected after the touch is a visible change.
  playerState().allowItemUse = 1;
  cActor* c = zone(8);
  inside();
  BehaviourWorld::frame({c});
  EXPECT_TRUE(statics<cActorStatics>().globalModeFlag);
  EXPECT_EQ(world.player->state, 79);
  EXPECT_EQ(playerState().allowItemUse, 0);
  EXPECT_FALSE(ActorWorld::listed(c));
  c->update();  // even run again, a removed toggle would flip back: it is not in the loop
  cActor* back = zone(8);
  BehaviourWorld::frame({back});
  EXPECT_FALSE(statics<cActorStatics>().globalModeFlag);
  EXPECT_EQ(world.player->state, 80);
  EXPECT_EQ(playerState().allowItemUse, 1);
}

TEST_F(ControllerZone, AHintZoneHoldsItsTextUntilThePlayerLeavesAndLeavesOtherBannersAlone) {
  levelTexts({"zero", "one", "two"});
  cActor* hint = zone(4, {.d = 2});
  cActor* other = zone(4, {.d = 1}, 500);  // a second zone the player is not in
  inside();
  BehaviourWorld::frame({hint, other});
  // The second frame shows that the zone the player is not in does not wipe the text the other one
  // set.
  BehaviourWorld::frame({hint, other});
  ASSERT_NE(hud().bannerText, nullptr);
  EXPECT_TRUE(hud().bannerText->equals(String::create("two")));
  // A count of -1 marks a banner held by a zone. The zones clear such a banner when the player is
  // out, but leave one with a running count of 30 alone.
  EXPECT_EQ(hud().bannerFrames, -1);
  outside();
  BehaviourWorld::frame({hint, other});
  EXPECT_EQ(hud().bannerText, nullptr);
  // A timed banner runs out by itself.
  hud().bannerText = String::create("timed");
  hud().bannerFrames = 30;
  BehaviourWorld::frame({hint, other});
  EXPECT_NE(hud().bannerText, nullptr);
}

TEST_F(ControllerZone, OneShotZonesActAtTheFirstTouchAndAreRemoved) {
  camera().startScrollSpeed = 700;
  cActor* slow = zone(44, {.c = 200});
  cActor* shake = zone(12, {.d = 25});
  cActor* message = zone(42, {.row = 4, .group = 60});  // the level has no text 5
  outside();
  // A frame with the player outside comes first, to show that the zones wait for the touch rather
  // than act on their first update.
  BehaviourWorld::frame({slow, shake, message});
  EXPECT_TRUE(ActorWorld::listed(slow) && ActorWorld::listed(shake) && ActorWorld::listed(message));
  inside();
  BehaviourWorld::frame({slow, shake, message});
  // The zone's word is taken off the starting speed: 700 - 200 = 500.
  EXPECT_EQ(camera().pendingScrollSpeed, 500);
  EXPECT_EQ(statics<cActorStatics>().messagePhase, 1);
  ASSERT_NE(statics<cActorStatics>().messageText, nullptr);
  EXPECT_EQ(statics<cActorStatics>().messageText->length(), 0);
  EXPECT_EQ(statics<cActorStatics>().messageSize, 20);
  // The step and the maximum come from the record, words 14 and 15. The missing text gives an
  // empty string rather than null.
  EXPECT_EQ(statics<cActorStatics>().messageStep, 4);
  EXPECT_EQ(statics<cActorStatics>().messageMax, 60);
  EXPECT_FALSE(ActorWorld::listed(slow) || ActorWorld::listed(shake) || ActorWorld::listed(message));
}

TEST_F(ControllerZone, TheCatchAndPromptZonesHoldThePlayerZoneWhileThePlayerIsIn) {
  cActor* catcher = zone(36, {.c = 1});
  inside();
  BehaviourWorld::frame({catcher});
  // The catch point is the middle of the box across, 250, and its bottom edge, 300. The mode is
  // the zone's word 4.
  EXPECT_EQ(playerState().zoneCatchX, 250);
  EXPECT_EQ(playerState().zoneCatchBottom, 300);
  EXPECT_EQ(playerState().zoneCatchMode, 1);
  EXPECT_EQ(statics<cActorStatics>().playerZone, catcher);
  outside();
  BehaviourWorld::frame({catcher});
  // On leaving, -1 stands for no catch, since 0 could be read as a mode, and the shared playerZone
  // pointer is let go.
  EXPECT_EQ(playerState().zoneCatchMode, -1);
  EXPECT_EQ(playerState().zoneCatchBottom, 0);
  EXPECT_EQ(statics<cActorStatics>().playerZone, nullptr);
  EXPECT_FALSE(catcher->flags & ActorFlag::kAlwaysAwake);
  cActor* prompt = zone(46);
  inside();
  BehaviourWorld::frame({prompt});
  EXPECT_EQ(playerState().inPromptZone, 1);
  EXPECT_EQ(statics<cActorStatics>().playerZone, prompt);
  outside();
  BehaviourWorld::frame({prompt});
  EXPECT_EQ(playerState().inPromptZone, 0);
  EXPECT_EQ(statics<cActorStatics>().playerZone, nullptr);
}

TEST_F(ControllerZone, TheSaggingSurfaceHoldsThePlayerLoweredTowardsItsMiddle) {
  cActor* sag = zone(32);
  // 225 is half of the 50 px between the middle and the edge, which tells a graded sag apart from
  // both a flat line at 250 and the full depth at 260.
  inside(225);
  BehaviourWorld::frame({sag});
  EXPECT_EQ(world.player->attached, sag);
  EXPECT_EQ(world.player->state, 38);
  EXPECT_EQ(world.player->y, 255);  // the middle line 250, lowered 5 of 10 px halfway out
  outside();
  BehaviourWorld::frame({sag});
  EXPECT_EQ(world.player->attached, nullptr);
}

TEST_F(ControllerZone, AClimbUpSpotAndALedgeKickTakeThePlayerIntoTheirStates) {
  cActor* climb = zone(5);
  inside();
  // Being in the spot is not enough. State 22 follows only after the facing is turned and the
  // matching key is held.
  BehaviourWorld::frame({climb});
  EXPECT_NE(world.player->state, 22);
  world.player->facing = 1;
  BehaviourWorld::keys(0, 0x2);  // '1' held, the up-diagonal on its side
  BehaviourWorld::frame({climb});
  EXPECT_EQ(world.player->state, 22);
  cGame::removeActor(climb);
  cActor* kick = zone(43);
  // The kick is set up from state 61, and the player still stands in the box from the climb, which
  // was removed first.
  cActor::setAnim(world.player, 61);
  BehaviourWorld::frame({kick});
  EXPECT_EQ(world.player->state, 203);
}

// The player is not placed in the zone here. The carrier at (240, 280) stands in the box while it
// owns the player, and its first parameter decides whether the ride ends: 1 and 2 do, 0 does not.
TEST_F(ControllerZone, TheEndOfARideSetsThePlayerDownBesideAMovableCarrier) {
  struct Case {
    int kind;
    bool ends;
  } cases[] = {{1, true}, {2, true}, {0, false}};
  for (const Case& k : cases) {
    cActor* end = zone(14);
    cActor* carrier = ActorWorld::actorAt(240, 280, world.bank, 69);
    carrier->params = intArrayOf({k.kind, -1});
    carrier->vx = 1536;
    // Gives the carrier a marker first, so that the null icon below shows it was taken away.
    cActor::ensureTouchMarker(carrier, 0, 0);
    world.player->owner = carrier;
    world.player->flags |= ActorFlag::kAnimStopped;
    BehaviourWorld::frame({end});
    EXPECT_EQ(ActorWorld::listed(end), !k.ends) << k.kind;
    if (k.ends) {
      EXPECT_EQ(carrier->state, 12);
      EXPECT_EQ(carrier->vx, 0);
      EXPECT_EQ(carrier->icon, nullptr);
      EXPECT_EQ(world.player->owner, nullptr);
      // The player is set down at the carrier's own x, 240.
      EXPECT_EQ(world.player->x, 240);
      EXPECT_FALSE(world.player->flags & ActorFlag::kAnimStopped);
    }
    cGame::removeActor(end);
    cGame::removeActor(carrier);
  }
}

}  // namespace
