/*
 * Tests how an actor's animation advances and what a change of state resets. updateAnim counts
 * ticks and moves the frame, setAnim switches the state, and setAnimAligned also moves the actor
 * to an edge of its body.
 */
#include <gtest/gtest.h>

#include "framework/KSLib.h"
#include "tests/actors/ActorWorld.h"

namespace {

class ActorAnimation : public ::testing::Test {
 protected:
  // Members are built in this order, so the world exists before the sprite and the actor are made.
  ActorWorld world;
  Brevix* bank = ActorWorld::sprite(0);
  cActor* actor = ActorWorld::actorAt(100, 100, bank);
};

TEST_F(ActorAnimation, FramesOfTwoTicksLoopAndEndOnTheLastTick) {
  // Sampled before each update, so entry i shows the actor after i updates. Three frames of two
  // ticks make a cycle of 6: entry 5 is the last tick, and entry 6 is frame 0 again.
  std::vector<int> frames;
  std::vector<bool> over;
  for (int tick = 0; tick < 7; ++tick) {
    frames.push_back(actor->frame);
    over.push_back(cActor::isAnimOver(actor));
    cActor::updateAnim(actor);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(over, (std::vector<bool>{false, false, false, false, false, true, false}));
}

TEST_F(ActorAnimation, HoldTicksDelayTheFrameEvenWhileFrozen) {
  actor->holdTicks = 3;
  for (int i = 0; i < 3; ++i) cActor::updateAnim(actor);
  EXPECT_EQ(actor->frameTimer, 0);
  EXPECT_EQ(actor->animTicks, 0);
  cActor::updateAnim(actor);
  EXPECT_EQ(actor->frameTimer, 1);

  // A timer of -1 stays where it is, yet the hold still counts down from 2 to 1.
  actor->frameTimer = -1;
  actor->holdTicks = 2;
  cActor::updateAnim(actor);
  EXPECT_EQ(actor->holdTicks, 1);
  EXPECT_EQ(actor->frameTimer, -1);
}

TEST_F(ActorAnimation, StateChangeBookkeeping) {
  cActor::updateAnim(actor);
  cActor::setAnim(actor, 0);  // the current state: nothing restarts
  EXPECT_EQ(actor->frameTimer, 1);
  cActor::setAnim(actor, 4);  // the sprite has four animations
  EXPECT_EQ(actor->state, 0);
  cActor::setAnim(actor, -1);
  EXPECT_EQ(actor->state, 0);

  // Both are given values first, so the checks below prove that the change of state cleared them.
  actor->freeze = 5;
  actor->flags |= ActorFlag::kAnimStopped;
  cActor::setAnim(actor, 2);
  EXPECT_EQ(actor->prevState, 0);
  EXPECT_EQ(actor->frameTimer, 0);
  EXPECT_EQ(actor->freeze, 0);
  EXPECT_FALSE(actor->flags & ActorFlag::kAnimStopped);
}

TEST_F(ActorAnimation, FallStateIsNeverThePreviousState) {
  cActor* a = ActorWorld::actorAt(0, 0, actorBank(40));
  cActor::setAnim(a, 3);
  cActor::setAnim(a, 35);
  // Leaving 35 does not record it, so prevState keeps the 3 from the change before.
  cActor::setAnim(a, 4);
  EXPECT_EQ(a->prevState, 3);
}

TEST_F(ActorAnimation, PlayerRecordsWhereAFallStarts) {
  cActor* player = ActorWorld::actorAt(10, 123, actorBank(50), 0);
  statics<cOmbristStatics>().fallStartY = 0;
  cActor::setAnim(player, 0);  // also when the state does not change
  EXPECT_EQ(statics<cOmbristStatics>().fallStartY, 123);
  player->y = 150;
  cActor::setAnim(player, 43);
  EXPECT_EQ(statics<cOmbristStatics>().fallStartY, 150);
}

TEST_F(ActorAnimation, WithoutASpriteEveryStateIsTakenAndTheAnimationIsOver) {
  cActor* a = newObject<cActor>();
  cActor::setAnim(a, 500);
  EXPECT_EQ(a->state, 500);
  EXPECT_TRUE(cActor::isAnimOver(a));
  cActor::updateAnim(a);
  EXPECT_EQ(a->frame, 0);
}

TEST_F(ActorAnimation, OnlyInterfaceSpritesAnimateInThePauseMenu) {
  statics<KSLibLoopStatics>().gameState = 14;
  cActor::updateAnim(actor);
  EXPECT_EQ(actor->frameTimer, 0);
  ObjectArray* ui = newObjectArray(classIndexOf("Brevix"), 4);
  statics<cGameStatics>().interfaceSprites = ui;
  (*ui)[2] = bank;
  // The same update now counts, because the actor's bank is found among the interface sprites.
  cActor::updateAnim(actor);
  EXPECT_EQ(actor->frameTimer, 1);
}

TEST_F(ActorAnimation, AlignedStateChangeUsesTheNewOrTheOldBody) {
  actor->x = 100, actor->y = 100;
  cActor::updateRects(actor);
  cActor::setAnimAligned(actor, 1, 0x800 | 0x80);
  EXPECT_EQ(actor->x, 95);   // the body's left
  EXPECT_EQ(actor->y, 100);  // its bottom
  EXPECT_EQ(actor->state, 1);

  // The first call moved the actor, so its position and boxes are put back before the second case.
  actor->x = 100, actor->y = 100;
  cActor::updateRects(actor);
  cActor::setAnimAligned(actor, 2, 0x1 | 0x1000 | 0x40 | 0x10);
  EXPECT_EQ(actor->x, 105);
  // Integer division picks the 30-unit row that holds 80: 80 / 30 = 2, and 2 * 30 + 15 = 75 is the
  // middle of 60..89.
  EXPECT_EQ(actor->y, 80 / 30 * 30 + 15);
  EXPECT_EQ(actor->state, 2);
}

}  // namespace
