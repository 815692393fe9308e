#include <gtest/gtest.h>

#include "game/cGameCameraStatics.h"
#include "tests/player/OnFootFixture.h"
#include "tests/player/PlayerBanks.h"

namespace {

// Every player animation lasts 12 ticks (three frames of four).
class PlayerChain : public ::testing::Test {
 protected:
  PlayerWorld world;
  cOmbrist* player = nullptr;

  void SetUp() override {
    loadCosTable();
    player = PlayerWorld::playerAt(100, 149);
    giveSprite(player, uniformPlayerBank(3, 4));
  }

  // The hook point of a chain: type 72, no behaviour, its mode and settings in params.
  static cActor* hookAt(int x, int y, std::initializer_list<int> params) {
    cActor* h = ActorWorld::actorAt(x, y, cGame::getSprite(1), 72);
    h->params = intArrayOf(params);
    statics<cActorStatics>().interactionTarget = h;
    return h;
  }

  // One frame of the swing; the boxes follow as the actor update makes them after a behaviour.
  void swing() {
    cOmbrist::updateChainSwing(player);
    cActor::updateRects(player);
  }

  // Swing frames until `done` holds, at most `limit`; the number taken.
  template <typename Done>
  int swingUntil(Done done, int limit = 60) {
    for (int frame = 1; frame <= limit; ++frame) {
      swing();
      if (done()) return frame;
    }
    return -1;
  }

  // Throws at the hook and flies the chain until it arrives.
  void throwAndArrive() {
    cOmbrist::throwChainAtTarget(player);
    while (player->flightFrames > 0) {
      cOmbrist::updateChainFlight(player);
      cActor::updateRects(player);
    }
  }
};

// The player's middle is (100, 139).
TEST_F(PlayerChain, TheThrowStateFollowsTheSlopeToTheTarget) {
  struct Case {
    int adx, ady, state;
  };
  for (Case c : {Case{256, 0, 272}, Case{256, 64, 272}, Case{256, 65, 273}, Case{256, 256, 273},
                 Case{256, 257, 274}, Case{64, 256, 274}, Case{63, 256, 275}, Case{0, 90, 275}, Case{0, 0, 275}}) {
    SCOPED_TRACE(testing::Message() << c.adx << ", " << c.ady);
    cActor::setAnim(player, 0);
    hookAt(100 + c.adx, 139 - c.ady, {0, 0, 0, 0});
    cOmbrist::throwChainAtTarget(player);
    EXPECT_EQ(player->state, c.state);
  }
  cActor::setAnim(player, 43);
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->state, 292);
}

// The hand point is the attack box's top-left corner, (100, 139); the hook's middle is level
// with it, 90 px ahead.
TEST_F(PlayerChain, TheFarEndFliesAnEqualShareOfTheWayEachTickAndEndsOnTheTarget) {
  cActor* hook = hookAt(190, 149, {0, 0, 0, 0});
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->flightFrames, 12);
  EXPECT_EQ(player->chainLength, 90);
  EXPECT_EQ(player->chainAngle, 128);  // the player is left of the far end
  for (int frame = 1; frame < 12; ++frame) {
    cOmbrist::updateChainFlight(player);
    EXPECT_EQ(player->anchorX, 100 + 7 * frame);
    EXPECT_EQ(player->anchorY, 139);
  }
  EXPECT_EQ(player->state, 272);
  cOmbrist::updateChainFlight(player);
  EXPECT_EQ(player->anchorX, hook->x);
  EXPECT_EQ(player->anchorY, 139);
  EXPECT_EQ(player->state, 277);
}

TEST_F(PlayerChain, AThrowStraightUpRisesByTheShareOfTheHeight) {
  hookAt(100, 79, {0, 0, 0, 0});  // middle 69, 70 px above the hand
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->chainDx, 1);
  EXPECT_EQ(player->tipSpeedX, 0);
  EXPECT_EQ(player->tipSpeedY, -70 / 12);
}

TEST_F(PlayerChain, AnAnimationWithoutTicksStillFliesOneFrame) {
  giveSprite(player, uniformPlayerBank(3, 0));
  hookAt(190, 149, {0, 0, 0, 0});
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->flightFrames, 1);
  EXPECT_EQ(player->tipSpeedX, 90);
  cOmbrist::updateChainFlight(player);
  EXPECT_EQ(player->state, 277);
}

TEST_F(PlayerChain, AHookPointsSettingsGiveTheReelSpeedAndTheSwingStep) {
  hookAt(190, 149, {0, 2560, 16, 0});
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->chainSpeed, 2560);
  EXPECT_EQ(player->swingStep, 11);
  int length = player->chainLength;
  cOmbrist::updateChainSwing(player);
  EXPECT_EQ(player->chainLength, length - 10);
  EXPECT_EQ(player->chainAngle, 128 + 11);
}

TEST_F(PlayerChain, ModeZeroReelsInAndThrowsThePlayerOnPastTheHook) {
  hookAt(190, 149, {0, 0, 0, 0});
  throwAndArrive();
  // Reeled in at 30 px a frame from 90 px, the body reaches the hook after three frames.
  EXPECT_EQ(swingUntil([&] { return player->state == 22; }), 4);
  EXPECT_EQ(statics<cActorStatics>().interactionTarget, nullptr);
  EXPECT_EQ(player->vx, -(30 * KSLibMath::cos(player->chainAngle)));
  EXPECT_EQ(player->vy, 30 * KSLibMath::cos(64 - player->chainAngle));
}

TEST_F(PlayerChain, ModeOneSwingsElevenFramesThenHangsAndSlidesDownToTheHooksLength) {
  cActor* hook = hookAt(190, 149, {1, 0, 0, 200});
  throwAndArrive();
  ASSERT_GT(swingUntil([&] { return player->swingPhase == 1; }), 0);
  EXPECT_EQ(player->chainLength, 75);
  EXPECT_EQ(player->swingCounter, 11);
  EXPECT_EQ(swingUntil([&] { return player->state == 293; }), 11);
  EXPECT_EQ(player->swingPhase, 2);
  EXPECT_EQ(player->chainAngle, 192);
  EXPECT_EQ(player->x, hook->x);  // straight below the hook

  for (int length = 83; length < 200; length += 8) {
    EXPECT_EQ(player->chainLength, length);
    int y = player->y;
    swing();
    if (player->chainLength < 200) {
      EXPECT_EQ(player->y, y + 8);
    }
  }
  EXPECT_EQ(player->state, 43);
}

TEST_F(PlayerChain, ModeTwoLaunchesThePlayerAtTheFirstEndOfTheSwing) {
  hookAt(190, 149, {2, 0, 0, 0});
  throwAndArrive();
  ASSERT_GT(swingUntil([&] { return player->state == 243; }), 0);
  EXPECT_EQ(player->vx, 4864);
  EXPECT_EQ(player->vy, -9984);
}

// Level with the hand and to its left, the chain's angle is 0: it must come round through 255
// to reach straight down.
TEST_F(PlayerChain, AHookLevelWithTheHandOnTheOtherSideStillStartsTheSwing) {
  player->x = 300;
  player->facing = 1;
  cActor::updateRects(player);
  hookAt((*player->attackBox)[0] - 90, 149, {1, 0, 0, 200});
  throwAndArrive();
  EXPECT_EQ(player->state, 277);
  EXPECT_EQ(player->chainAngle, 0);
  swing();
  EXPECT_EQ(player->chainAngle, 251);
  EXPECT_EQ(swingUntil([&] { return player->swingPhase == 1; }), 11);
}

TEST_F(PlayerChain, WithoutATargetTheFlightAndTheSwingDropThePlayer) {
  hookAt(190, 149, {1, 0, 0, 200});
  cOmbrist::throwChainAtTarget(player);
  statics<cActorStatics>().interactionTarget = nullptr;
  cOmbrist::updateChainFlight(player);
  EXPECT_EQ(player->state, 43);
  cActor::setAnim(player, 277);
  cOmbrist::updateChainSwing(player);
  EXPECT_EQ(player->state, 43);
}

TEST_F(PlayerChain, ASoldierIsPulledOnlyFromState298) {
  cActor* soldier = ActorWorld::actorAt(190, 149, cGame::getSprite(1), 11);
  statics<cActorStatics>().interactionTarget = soldier;
  player->vx = 1024;
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->state, 0);
  EXPECT_EQ(player->vx, 0);

  cActor::setAnim(player, 298);
  cOmbrist::throwChainAtTarget(player);
  EXPECT_EQ(player->state, 298);
  EXPECT_EQ(player->chainSpeed, 5120);
  EXPECT_EQ(player->swingStep, 0);
  while (player->flightFrames > 0) cOmbrist::updateChainFlight(player);
  EXPECT_EQ(soldier->state, 168);
}

}  // namespace

namespace {

// Through the on-foot update: fire with the chain owned throws it at the hook point in view, and
// the following frames fly it, reel the player in and throw it on past the hook.
class ChainOnFoot : public OnFoot {
 protected:
  void SetUp() override {
    OnFoot::SetUp();
    loadCosTable();
    statics<cGameCameraStatics>().cameraRect = intArrayOf({0, 0, 800, 480});
    statics<cOmbristStatics>().ownedItems = 1 | 4;
    hook = ActorWorld::actorAt(420, 130, cGame::getSprite(1), 72);
    hook->params = intArrayOf({0, 0, 0, 0});
    cGameActorStatics& g = statics<cGameActorStatics>();
    g.drawList = newObjectArray(cActor::kClassIndex, 1);
    (*g.drawList)[0] = hook;
    g.drawCount = 1;
  }

  cActor* hook = nullptr;
};

TEST_F(ChainOnFoot, FireThrowsTheChainAndTheFramesFlyItAndReelThePlayerIn) {
  keys(0x10020);
  frame();
  EXPECT_EQ(statics<cActorStatics>().interactionTarget, hook);
  EXPECT_TRUE(player->state >= 272 && player->state <= 275) << player->state;
  int frames = 0;
  while (player->state != 277 && frames++ < 20) frame();
  ASSERT_EQ(player->state, 277);
  EXPECT_EQ(player->anchorX, hook->x);
  frames = 0;
  while (player->state == 277 && frames++ < 20) frame();
  EXPECT_EQ(player->state, 22);
  EXPECT_EQ(statics<cActorStatics>().interactionTarget, nullptr);
}

}  // namespace
