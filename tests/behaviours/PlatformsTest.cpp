#include <gtest/gtest.h>

#include "tests/behaviours/BehaviourWorld.h"

namespace {

constexpr int kUp = 0x4004;

// In this world every actor's body box is {x - 5, y - 20, x + 5, y} and its attack box
// {x, y - 10, x + 15, y - 5}.
class Platforms : public ::testing::Test {
 protected:
  // A type-51 platform or carrier without a script, drawn.
  static cActor* carrier(int x, int y, int state, int id = 51) {
    cActor* c = BehaviourWorld::addFromRecord({51, id, x, y, 0, state, 0, 100, -1});
    cGame::insertDrawList(c);
    return c;
  }
  // A type-43 platform or mount with the script id given.
  static cActor* platform43(int x, int y, int state, int script = -1) {
    return BehaviourWorld::addFromRecord({43, 0, x, y, 0, state, 0, 100, script});
  }
  static cActorStatics& actors() { return statics<cActorStatics>(); }
  void falling(int x, int y) {
    world.place(x, y);
    cActor::setAnim(world.player, 43);
    world.player->vy = 512;
  }
  cOmbrist* p() { return world.player; }

  BehaviourWorld world;
};

TEST_F(Platforms, AReadyCarrierRefusesALandingButThePlayerTakesOffToIt) {
  cActor* ready = carrier(250, 300, 8, 52);
  falling(250, 290);
  BehaviourWorld::frame({ready});
  EXPECT_EQ(actors().platformUnderPlayer, nullptr);
  EXPECT_EQ(p()->state, 43);
  // From a platform it stands on, the player is offered the ready carrier ahead and jumps to it.
  cActor* from = carrier(100, 300, 0);
  world.place(100, 285);
  cActor::setAnim(p(), 0);
  p()->vy = 0;
  actors().platformUnderPlayer = from;
  BehaviourWorld::frame({from});
  EXPECT_EQ(p()->attached, ready);
  EXPECT_EQ(p()->y, 284);  // carried at the platform's top
  BehaviourWorld::keys(kUp);
  BehaviourWorld::frame({from});
  EXPECT_EQ(p()->state, 235);
}

TEST_F(Platforms, AFallOnAType51PlatformLandsAndLeavingItsBoxLetsGo) {
  cActor* under = carrier(250, 300, 0);
  falling(250, 290);
  BehaviourWorld::frame({under});
  EXPECT_EQ(actors().platformUnderPlayer, under);
  EXPECT_EQ(p()->state, 0);
  EXPECT_EQ(p()->vy, 0);
  world.place(400, 290);
  BehaviourWorld::frame({under});
  EXPECT_EQ(actors().platformUnderPlayer, nullptr);
}

TEST_F(Platforms, AFinishedPlatformReleasesThePlayerOnlyWhenItIsThePlatformUnderIt) {
  cActor* finished = carrier(250, 300, 2);
  cActor* other = carrier(600, 300, 0, 52);
  finished->flags |= ActorFlag::kAlwaysAwake;
  actors().platformUnderPlayer = other;
  world.place(400, 290);  // touching neither
  BehaviourWorld::frame({finished});
  EXPECT_EQ(actors().platformUnderPlayer, other);
  EXPECT_FALSE(finished->flags & ActorFlag::kAlwaysAwake);
  actors().platformUnderPlayer = finished;
  BehaviourWorld::frame({finished});
  EXPECT_EQ(actors().platformUnderPlayer, nullptr);
  // Its animation played out, it stops and goes dormant.
  for (int i = 0; i < 10; ++i) BehaviourWorld::frame({finished});
  EXPECT_TRUE(finished->flags & ActorFlag::kDormant);
  EXPECT_TRUE(finished->flags & ActorFlag::kAnimStopped);
}

TEST_F(Platforms, AType43PlatformTakesALandingOnItsUpperHalfAndHangsThePlayerElsewhere) {
  // The platform's body is {245, 280, 255, 300}: its middle line is 290.
  struct Case {
    int x, y;
    int state;
  } cases[] = {{250, 285, 0}, {250, 290, 0}, {250, 295, 61}, {243, 285, 61}};
  for (const Case& c : cases) {
    cActor* landing = platform43(250, 300, 0, 7);
    actors().platformUnderPlayer = nullptr;
    falling(c.x, c.y);
    BehaviourWorld::frame({landing});
    EXPECT_EQ(p()->state, c.state) << c.x << "," << c.y;
    EXPECT_EQ(actors().platformUnderPlayer, landing);
    EXPECT_EQ((*landing->params)[0], -1);  // its script starts once
    if (c.state == 61) {
      EXPECT_EQ(p()->timer, 40);
    } else {
      EXPECT_EQ(p()->y, 280);
    }
    cGame::removeActor(landing);
  }
}

TEST_F(Platforms, AStillMountIsRiddenOnceThePlayersLowerHalfMeetsItsAttackBox) {
  cActor* mount = platform43(250, 300, 7);  // its attack box is {250, 290, 265, 295}
  world.place(255, 310);                    // only the upper half meets it
  BehaviourWorld::frame({mount});
  EXPECT_EQ(mount->state, 7);
  EXPECT_EQ(actors().platformUnderPlayer, nullptr);
  world.place(255, 300);
  BehaviourWorld::frame({mount});
  EXPECT_EQ(mount->state, 1);
  EXPECT_EQ(actors().platformUnderPlayer, mount);
  BehaviourWorld::frame({mount});
  EXPECT_EQ(p()->state, 295);
  EXPECT_EQ(statics<cGameCameraStatics>().cameraTarget, mount);
  EXPECT_EQ(p()->x, 257);
  EXPECT_EQ(p()->y, 292);
  // A dead player hands the camera back.
  BehaviourWorld::setLife(0);
  cActor::setAnim(p(), 50);
  BehaviourWorld::frame({mount});
  EXPECT_EQ(actors().platformUnderPlayer, nullptr);
  EXPECT_EQ(statics<cGameCameraStatics>().cameraTarget, p());
}

TEST_F(Platforms, TheCarryPromptMakesTheCarrierAheadTheActionTargetUnlessAHigherOneHolds) {
  cActor* k = carrier(250, 300, 0);
  cActor* ahead = carrier(350, 300, 1, 52);
  world.place(250, 290);
  cActor::setAttachedActor(p(), ahead);
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  cActor* held = ActorWorld::actorAt(0, 0, world.bank, 16);
  held->id = 77;
  keys.actionTarget = held;
  keys.actionTargetPriority = 0;
  cActor::checkCarryPrompt(k);
  EXPECT_EQ(keys.actionTarget, held);
  EXPECT_EQ(p()->attached, ahead);
  keys.actionTargetPriority = 6;
  cActor::checkCarryPrompt(k);
  EXPECT_EQ(keys.actionTarget, ahead);
  EXPECT_EQ(keys.actionTargetPriority, 1);
  EXPECT_EQ(valuesOf(keys.actionTargetRect), valuesOf(ahead->boundsBox));
  // Turned away, the player loses the carrier it had.
  p()->facing = 1;
  cActor::checkCarryPrompt(k);
  EXPECT_EQ(p()->attached, nullptr);
}

}  // namespace
