/*
 * Checks controllers, undrawn type-10 actors that mostly act on other actors named by id in their
 * record. The state picks the action, for example 2 and 3 for setting and clearing flags, 18 for
 * launching the dropper and 29 for a reveal. A test places the player inside or outside the
 * controller's box, steps the controller and looks at the target. Some controllers leave the list
 * when they are done and others stay for another round, so being listed is checked along with the
 * effect.
 */
#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

class ControllerLink : public ::testing::Test {
 protected:
  ControllerLink() {
    (*statics<cGameLevelStatics>().sprites)[7] = nullptr;  // controllers are undrawn
    // With the view fixed at 800 by 480, an actor at x 600 is inside it and one at 5000 is not,
    // which the waiting gate relies on.
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 800, 480});
  }
  // A controller whose body box is {200, 200, 300, 300}; words 4 and 11 to 15 as given.
  static cActor* controllerOf(int state, int w4, int w11, int w12, int w13, int w14, int w15 = 0) {
    // Words 2 and 3 place the corner at (200, 200), and words 9 and 10 give the size of 100 by
    // 100.
    return BehaviourWorld::addFromRecord({10, 90, 200, 200, w4, state, 0, 0, 0, 100, 100, w11, w12, w13, w14, w15});
  }
  // States 2 and 3: gate kind, target id, waited-for id, mask.
  static cActor* flags(int state, int gate, int target, int waited, int mask) {
    // The gate goes into word 4, and target, waited-for id and mask into words 12, 13 and 14; word
    // 11 stays 0.
    return controllerOf(state, gate, 0, target, waited, mask);
  }
  cActor* actor(int id, int type, int x = 600, int y = 260) {
    cActor* a = ActorWorld::actorAt(x, y, world.bank, type);
    a->id = id;
    return a;
  }
  void inside() { world.place(250, 260); }
  void outside() { world.place(700, 260); }
  // Only the controller is passed to the step, so a change in another actor can be put down to it.
  static void frame(cActor* c) { BehaviourWorld::frame({c}); }
  static cActorStatics& actors() { return statics<cActorStatics>(); }

  BehaviourWorld world{80};
};

TEST_F(ControllerLink, FlagControllersActOnceTheirGateOpensAndAreGone) {
  // Gate 0 is open from the start, gate 1 opens when the player touches the box, and gate 2 needs
  // that touch and also a waited-for actor that is out of the view.
  struct Case {
    int gate;
    bool touching;
    int waitedState;  // -1 no waited-for actor; 0 one in the view; 1 one out of the view
    bool acts;
  } cases[] = {
      {0, false, -1, true}, {1, false, -1, false}, {1, true, -1, true},
      {2, true, 0, false},  {2, true, 1, true},    {2, false, 1, false},
  };
  for (const Case& k : cases) {
    cActor* target = actor(40, 1);
    cActor* waited = nullptr;
    if (k.waitedState >= 0) waited = actor(41, 1, k.waitedState == 0 ? 600 : 5000);
    cActor* c = flags(2, k.gate, 40, k.waitedState >= 0 ? 41 : 0, ActorFlag::kDormant);
    k.touching ? inside() : outside();
    frame(c);
    EXPECT_EQ(bool(target->flags & ActorFlag::kDormant), k.acts) << "gate " << k.gate;
    EXPECT_EQ(ActorWorld::listed(c), !k.acts) << "gate " << k.gate;
    cGame::removeActor(c), cGame::removeActor(target), cGame::removeActor(waited);
  }
}

TEST_F(ControllerLink, AGateThatWaitsForNoActorNeverOpens) {
  cActor* target = actor(40, 1);
  // The waited-for id is 0, so even with the player inside, gate 2 stays shut and the controller
  // is not used up.
  cActor* c = flags(2, 2, 40, 0, ActorFlag::kDormant);
  inside();
  frame(c);
  frame(c);
  EXPECT_FALSE(target->flags & ActorFlag::kDormant);
  EXPECT_TRUE(ActorWorld::listed(c));
}

TEST_F(ControllerLink, SetFlagsMirrorTheTargetAndClearFlagsKeepAGroupLeaderAwake) {
  cActor* walker = actor(40, 1);
  frame(flags(2, 0, 40, 0, ActorFlag::kMirrored | ActorFlag::kHidden));
  EXPECT_TRUE(walker->flags & ActorFlag::kHidden);
  EXPECT_EQ(walker->facing, 1);

  cActor* leader = actor(41, 21);
  leader->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
  // The mask names only kDormant, so kHidden stays set. For a leader of type 21 the clearing also
  // adds kAlwaysAwake.
  frame(flags(3, 0, 41, 0, ActorFlag::kDormant));
  EXPECT_EQ(leader->flags & (ActorFlag::kDormant | ActorFlag::kHidden | ActorFlag::kAlwaysAwake),
            ActorFlag::kHidden | ActorFlag::kAlwaysAwake);
}

TEST_F(ControllerLink, TheCutsceneFlagOnThePlayerPassesToThePlatformAndItsRiders) {
  cActor* platform = actor(50, 51);
  actors().platformUnderPlayer = platform;
  cActor* rider = actor(51, 11);
  // Riders are recognised by their carrier. The walker below has none and must keep its flags.
  rider->carrier = platform;
  cActor* walker = actor(52, 11);
  frame(flags(2, 0, world.player->id, 0, ActorFlag::kCutsceneProof));
  EXPECT_TRUE(world.player->flags & ActorFlag::kCutsceneProof);
  EXPECT_TRUE(platform->flags & ActorFlag::kCutsceneProof);
  EXPECT_TRUE(rider->flags & ActorFlag::kCutsceneProof);
  EXPECT_FALSE(walker->flags & ActorFlag::kCutsceneProof);
  // Any other flag takes the platform's away.
  frame(flags(2, 0, world.player->id, 0, ActorFlag::kHidden));
  EXPECT_FALSE(platform->flags & ActorFlag::kCutsceneProof);
}

TEST_F(ControllerLink, AMissingTargetRemovesTheControllerWithoutEffect) {
  cActor* bystander = actor(40, 1);
  int before = bystander->flags;
  for (int state : {2, 3}) {
    cActor* c = flags(state, 0, 99, 0, ActorFlag::kHidden | ActorFlag::kDormant);
    frame(c);
    EXPECT_FALSE(ActorWorld::listed(c));
  }
  EXPECT_EQ(bystander->flags, before);
}

TEST_F(ControllerLink, TheWakeZoneWakesOnlyABlastObject) {
  cActor* blast = actor(40, 41);
  cActor* other = actor(41, 4);
  cActor* wakeBlast = controllerOf(13, 0, 0, 40, 0, 0);
  cActor* wakeOther = controllerOf(13, 0, 0, 41, 0, 0);
  outside();
  frame(wakeBlast);
  EXPECT_TRUE(ActorWorld::listed(wakeBlast));
  inside();
  frame(wakeBlast);
  frame(wakeOther);
  EXPECT_EQ(blast->state, 6);
  EXPECT_TRUE(blast->flags & ActorFlag::kAlwaysAwake);
  // A target of another type is left as it was, yet its controller is used up all the same.
  EXPECT_EQ(other->state, 0);
  EXPECT_FALSE(ActorWorld::listed(wakeBlast) || ActorWorld::listed(wakeOther));
}

// The dropper's body box is 10 px wide; the view is {0, 0, 800, 480}.
TEST_F(ControllerLink, TheBombDropperIsLaunchedAcrossTheViewFromTheSideAwayFromThePlayer) {
  // The dropper starts 10 px, its own width, outside the view. Parked at 900, right of the player
  // at 250, it enters from 810 and flies left; parked at 100, it enters from -10 and flies right.
  struct Case {
    int dropperX, x, vx, facing;
  } cases[] = {{900, 810, -1024, 1}, {100, -10, 1024, 0}};
  for (const Case& k : cases) {
    cActor* dropper = actor(40, 4, k.dropperX);
    cActor::setAnim(dropper, 33);
    // valueG holds the speed without a sign; the side of the launch decides whether vx becomes
    // 1024 or -1024.
    dropper->valueG = 1024;
    dropper->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
    cActor* c = controllerOf(18, 0, 0, 40, 0, 0);
    inside();
    frame(c);
    EXPECT_EQ(dropper->x, k.x);
    EXPECT_EQ(dropper->y, 70);
    EXPECT_EQ(dropper->vx, k.vx);
    EXPECT_EQ(dropper->facing, k.facing);
    EXPECT_EQ(dropper->mode, 1);
    EXPECT_EQ(dropper->flags & (ActorFlag::kDormant | ActorFlag::kHidden | ActorFlag::kAlwaysAwake),
              ActorFlag::kAlwaysAwake);
    // In flight it is not launched again; the controller stays for its next round.
    dropper->x = 400;
    frame(c);
    EXPECT_EQ(dropper->x, 400);
    EXPECT_TRUE(ActorWorld::listed(c));
    cGame::removeActor(c), cGame::removeActor(dropper);
  }
}

TEST_F(ControllerLink, TheBlindZoneBlindsALiveSoldierInsideItOnly) {
  cActor* s = actor(40, 11, 250);
  s->health = 100;
  cActor* c = controllerOf(23, 0, 0, 40, 0, 0);
  frame(c);
  EXPECT_EQ(s->workFlag7, 1);
  s->health = 0;
  // The mark is worked out again on every step: a dead soldier loses it, and so does a live one
  // outside the box, which spans 200 to 300.
  frame(c);
  EXPECT_EQ(s->workFlag7, 0);
  s->health = 100;
  s->x = 600;
  cActor::updateRects(s);
  frame(c);
  EXPECT_EQ(s->workFlag7, 0);
  EXPECT_TRUE(ActorWorld::listed(c));
}

TEST_F(ControllerLink, TheRevealWaitsForEveryWatchedActorAndHoldsItsActorMeanwhile) {
  cActor* revealed = actor(40, 3);
  revealed->flags |= ActorFlag::kHidden | ActorFlag::kAlwaysAwake;
  cActor* first = actor(41, 17);
  cActor* settled = actor(42, 11);
  first->health = settled->health = 100;
  // Word 12 names the actor to reveal and words 13 to 15 the watched ones; -1 leaves a place
  // empty.
  cActor* c = controllerOf(29, 0, 0, 40, 41, 42, -1);
  frame(c);
  // While it waits, the controller adds kDormant and takes kAlwaysAwake away, so the hidden actor
  // is held still until its reveal.
  EXPECT_EQ(revealed->flags & (ActorFlag::kDormant | ActorFlag::kHidden | ActorFlag::kAlwaysAwake),
            ActorFlag::kDormant | ActorFlag::kHidden);
  first->health = 0;
  settled->health = 0;  // a dead soldier in state 20 still counts
  cActor::setAnim(settled, 20);
  frame(c);
  EXPECT_TRUE(ActorWorld::listed(c));
  // Out of state 20 the dead soldier no longer counts, and the reveal follows in the next step.
  cActor::setAnim(settled, 50);
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
  EXPECT_FALSE(revealed->flags & (ActorFlag::kDormant | ActorFlag::kHidden));
}

TEST_F(ControllerLink, TheRevealOfAnActorWithoutASpriteKeepsItHiddenAndANoneWatchedRevealsAtOnce) {
  cActor* revealed = actor(40, 13);  // a type without a level sprite
  revealed->flags |= ActorFlag::kDormant | ActorFlag::kHidden;
  cActor* c = controllerOf(29, 0, 0, 40, -1, -1, -1);
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
  // Only kDormant is cleared: the actor wakes but stays hidden, as it has no sprite to show.
  EXPECT_EQ(revealed->flags & (ActorFlag::kDormant | ActorFlag::kHidden), ActorFlag::kHidden);
  // Nothing left to reveal: an awake, shown actor or none at all.
  cActor* shown = controllerOf(29, 0, 0, 40, -1, -1, -1);
  frame(shown);
  EXPECT_FALSE(ActorWorld::listed(shown));
}

TEST_F(ControllerLink, APlatformStopMarkerGoesWhenThePlayersType51PlatformReachesIt) {
  cActor* c = controllerOf(41, 0, 0, 0, 0, 0);
  // The platform is inside the box from the start, so at first only its type, 43 instead of 51,
  // keeps the marker in place.
  cActor* platform = actor(50, 43, 250);
  actors().platformUnderPlayer = platform;
  frame(c);
  EXPECT_TRUE(ActorWorld::listed(c));
  platform->type = 51;
  frame(c);
  EXPECT_FALSE(ActorWorld::listed(c));
}

}  // namespace
