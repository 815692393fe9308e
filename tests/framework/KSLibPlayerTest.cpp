/*
 * Drives KSLibPlayer with a small sprite bank and checks which animation frame it is on after a
 * series of updates. One time unit of a frame equals 40 in the argument of update. An update first
 * tests whether the current frame's time is used up and then adds its own time, so a change of
 * frame shows one update later; most expected numbers rest on that order.
 */
#include "framework/KSLibPlayer.h"

#include <gtest/gtest.h>

#include "tests/framework/SpriteBankFixture.h"

using namespace datatool;

namespace {

// Animation 0: three frames of one time unit; animation 1: frames of time 0.
Brevix* playerBank() {
  SpriteBank source;
  source.modules = {drawnModule(ModuleKind::kEmptyBox, 1, 1, 0)};
  source.frames = {frameOf({{0, 0, 0, 0, 0}}), frameOf({{0, 0, 0, 0, 0}}), frameOf({{0, 0, 0, 0, 0}})};
  // Each animation frame begins with its frame number and its time in units.
  source.anims = {{{{0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}}}, {{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}}};
  return loadBank(source);
}

}  // namespace

TEST(KSLibPlayer, PlaysOnceThenReportsTheEnd) {
  TestApplication app;
  auto* player = newObject<KSLibPlayer>(playerBank(), 0, 0);
  player->setAnim(0, 1);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(player->finished) << "update " << i;
    player->update(40);
    frames.push_back(player->aframe);
  }
  // Time is added after the frame test: the first update stays on frame 0.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2}));
  player->update(40);
  EXPECT_TRUE(player->finished);
  EXPECT_EQ(player->aframe, 2);
}

TEST(KSLibPlayer, LoopsCountDownAndEndlessLoopsWrap) {
  struct Case {
    int loops, updates;
    // Three loops of three frames take nine updates, and the tenth passes the end. With 0 or -1
    // there is no end: of 50 updates the first just adds time, so 49 steps leave frame 49 % 3 = 1.
    bool finished;
    int aframe;
  } cases[] = {{3, 9, false, 2}, {3, 10, true, 2}, {0, 50, false, 49 % 3}, {-1, 50, false, 49 % 3}};
  for (const Case& c : cases) {
    TestApplication app;
    auto* player = newObject<KSLibPlayer>(playerBank(), 0, 0);
    player->setAnim(0, c.loops);
    for (int i = 0; i < c.updates; ++i) player->update(40);
    EXPECT_EQ(player->finished, c.finished) << c.loops << " loops, " << c.updates << " updates";
    EXPECT_EQ(player->aframe, c.aframe) << c.loops << " loops, " << c.updates << " updates";
  }
}

TEST(KSLibPlayer, LongUpdateIsSpentOnLaterUpdates) {
  TestApplication app;
  auto* player = newObject<KSLibPlayer>(playerBank(), 0, 0);
  player->setAnim(0, -1);
  player->update(200);
  EXPECT_EQ(player->aframe, 0);
  // The 200 is already stored, so an update of 0 still moves on by 200 / 40 = 5 frames, which
  // wraps to 2.
  player->update(0);
  EXPECT_EQ(player->aframe, (200 / 40) % 3);
}

TEST(KSLibPlayer, RunningAnimationIsNotRestartedButAFinishedOneIs) {
  TestApplication app;
  auto* player = newObject<KSLibPlayer>(playerBank(), 0, 0);
  player->setAnim(0, 1);
  player->update(40), player->update(40);
  // The same animation is still running, so the call changes nothing; starting over would put
  // aframe back to 0.
  player->setAnim(0, 1);
  EXPECT_EQ(player->aframe, 1);
  for (int i = 0; i < 4; ++i) player->update(40);
  ASSERT_TRUE(player->finished);
  player->setAnim(0, 1);
  EXPECT_EQ(player->aframe, 0);
  EXPECT_FALSE(player->finished);
}

TEST(KSLibPlayer, ConstructorsAndSetSprite) {
  TestApplication app;
  auto* idle = newObject<KSLibPlayer>();
  EXPECT_TRUE(idle->finished);
  EXPECT_EQ(idle->anim, -1);
  EXPECT_EQ(idle->loops, 1);
  auto* placed = newObject<KSLibPlayer>(playerBank(), 5, 6);
  EXPECT_FALSE(placed->finished);
  EXPECT_EQ(placed->loops, -2);
  placed->setAnim(0, 1);
  // Even the same sprite resets the player: the animation is forgotten, but the player does not
  // count as finished.
  placed->setSprite(placed->sprite);
  EXPECT_EQ(placed->anim, -1);
  EXPECT_FALSE(placed->finished);
  EXPECT_NE(idle->getInterface(java_lang_Runnable::kClassIndex), nullptr);
}

TEST(KSLibPlayer, FramesOfTimeZeroEndTheUpdate) {
  TestApplication app;
  auto* player = newObject<KSLibPlayer>(playerBank(), 0, 0);
  // A frame of time 0 is used up at once, and endless looping gives no other way out. The update
  // must still return, which is the main thing tested here.
  player->setAnim(1, -1);
  player->update(40);
  player->update(40);
  EXPECT_FALSE(player->finished);
}
