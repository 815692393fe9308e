/*
 * Drives one actor built from a raw record through its states 1, 2, 3 and 0, and checks its rise,
 * its ring of points and its effect on the player's meter. launch() puts a fresh actor in state 1
 * and framesIn() steps it until it leaves a state, so a test reads the world right after the
 * change. The mode flag, the tint counter and the player's params outlive a launch, so the tests
 * set them beforehand.
 */
#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "tests/behaviours/BehaviourWorld.h"

namespace {

// A burst the spawner has placed 200 px below the view's top, to burst 100 px below it.
class Burst : public ::testing::Test {
 protected:
  void SetUp() override {
    BehaviourWorld::installCosTable();
    statics<cGameCameraStatics>().cameraY = 50;
    world.player->params = newIntArray(3);
    world.player->mode = 0x100;
  }

  cActor* launch() {
    cActor* b = BehaviourWorld::addFromRecord({70, -1, 0, 0});
    (*b->params)[0] = 300, (*b->params)[1] = 100;
    // fineY counts in 1/256 px, so it is set along with y: 250 becomes 64000.
    b->y = 50 + 200, b->fineY = b->y << 8;
    cActor::setAnim(b, 1);
    return b;
  }
  // Frames until the burst leaves `state`.
  static int framesIn(cActor* b, int state) {
    // The cap ends the loop for a state that is never left, so a result of 500 means the actor is
    // still in it.
    int n = 0;
    while (b->state == state && n < 500) BehaviourWorld::frame({b}), ++n;
    return n;
  }
  static void globalMode(bool on) { statics<cActorStatics>().globalModeFlag = on; }
  static int& flash() { return statics<cGameHudStatics>().tintFrames; }
  int meter() { return (*world.player->params)[1]; }

  BehaviourWorld world;
};

TEST_F(Burst, RisesBurstsIntoARingForEightyFramesAndWaitsAgain) {
  for (bool global : {false, true}) {
    SCOPED_TRACE(global);
    globalMode(global);
    cActor* b = launch();
    // From 250 to 150 is 100 px: eight steps of 12 px cover 96, and the ninth stops exactly at the
    // mark.
    EXPECT_EQ(framesIn(b, 1), 9);  // 12 px a frame up to 100 px below the top
    EXPECT_EQ(b->y, 150);
    ASSERT_EQ(b->state, 2);
    ASSERT_NE(b->pointTrail[5], nullptr);
    // The first point flies right along the horizon, faster in the global mode.
    int speed = global ? 4 : 2;
    for (int i = 0; i < 10; ++i) BehaviourWorld::frame({b});
    EXPECT_EQ((*b->pointTrail[0])[0], (300 + 10 * speed) << 8);
    // Entry 1 of the trail is one frame behind entry 0: at speed 2 it holds 318 << 8 while entry 0
    // holds 320 << 8.
    EXPECT_EQ((*b->pointTrail[1])[0], (300 + 9 * speed) << 8);
    EXPECT_LT((*b->pointVelocity)[2 * 4 + 1], 0);  // the upper half rises
    // Ten frames of state 2 were stepped above, so 70 more make up the eighty.
    EXPECT_EQ(framesIn(b, 2), 70);
    EXPECT_EQ(b->state, 3);
    EXPECT_EQ(b->pointVelocity, nullptr);
    EXPECT_EQ(b->pointTrail[0], nullptr);
    BehaviourWorld::frame({b});
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(framesIn(b, 0), 500);
    cGame::removeActor(b);
  }
}

TEST_F(Burst, InTheGlobalModeABurstFlashesAndFillsTheMeterOncePerFlash) {
  globalMode(true);
  (*world.player->params)[1] = 30;
  cActor* first = launch();
  framesIn(first, 1);
  EXPECT_EQ(flash(), 8);
  EXPECT_EQ(meter(), 90);
  cActor* second = launch();
  framesIn(second, 1);
  // The tint counter has not been cleared since the first burst, so this one adds nothing. After
  // the reset the third adds 60 again, and 90 + 60 = 150 is cut to 120.
  EXPECT_EQ(meter(), 90);
  flash() = 0;
  cActor* third = launch();
  framesIn(third, 1);
  EXPECT_EQ(meter(), 120);  // capped
}

TEST_F(Burst, TheMeterIsLeftAloneOutsideTheTimedModeAndWhileThePlayerHides) {
  struct Case {
    bool global;
    int mode;
    int flash;
  };
  // The meter needs bit 0x100 set and bit 0x8 clear in the player's mode. The flash depends on the
  // global mode alone, so it still comes in the last two cases.
  for (Case c : {Case{false, 0x100, 0}, Case{true, 0x100 | 0x8, 8}, Case{true, 0, 8}}) {
    SCOPED_TRACE(testing::Message() << c.global << " " << c.mode);
    globalMode(c.global);
    flash() = 0;
    world.player->mode = c.mode;
    (*world.player->params)[1] = 0;
    cActor* b = launch();
    framesIn(b, 1);
    EXPECT_EQ(flash(), c.flash);
    EXPECT_EQ(meter(), 0);
    cGame::removeActor(b);
  }
}

}  // namespace
