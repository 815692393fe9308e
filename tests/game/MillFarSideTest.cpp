// The mill level's far side, played by keys: the player goes through a door and comes out of the
// door it leads to, reads the hint by the path while it stands in the hint's box, rides the
// shuttle over the gap, catches the sloped rope and slides off its end, and rides a handle to the
// end of its line.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "runtime/String.h"
#include "tests/game/GameRun.h"

namespace {

// Ids of the level's actors (content/levels.txt, level 2).
constexpr int kDoorIn = 11, kDoorOut = 12, kShuttle = 14, kSlopedRope = 15, kHandle = 17;

class MillFarSide : public GameRun {
 protected:
  static cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
  static cActor* player() { return actors().player; }
  static cActor* actor(int id) { return cGame::findActorById(id); }
  static cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
  static Application* app() { return ApplicationImpl::instance().application; }

  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(2));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }
  // The player stands at x on the ground, past the wheel's cut-scene zone.
  void standAt(int x) {
    cActor* p = player();
    p->x = x, p->fineX = x << 8;
    cActor::setAnim(p, 0);
    ASSERT_TRUE(framesUntil([&] { return p->onGround && p->state == 0; }, 60));
  }
  // The player drops at (x, y) from a standstill.
  void dropAt(int x, int y) {
    cActor* p = player();
    p->x = x, p->fineX = x << 8;
    p->y = y, p->fineY = y << 8;
    p->vx = p->vy = 0;
    cActor::setAnim(p, 43);
  }
  static bool bannerShows(const char* text) {
    return hud().bannerText && hud().bannerText->equals(String::create(text)) && hud().bannerFrames < 0;
  }
};

TEST_F(MillFarSide, UpInTheDoorLeadsThroughTheMillToTheDoorOnItsFarSide) {
  standAt(1830);
  ASSERT_TRUE(framesUntil([&] { return actor(kDoorIn)->icon != nullptr; }, 10));
  holdAndRelease(kUp);
  ASSERT_TRUE(framesUntil([&] { return player()->state == 284; }, 5));
  EXPECT_EQ(player()->attached, actor(kDoorOut));
  // The fade to black ends, and the player steps out of the far door as the view fades in.
  ASSERT_TRUE(framesUntil([&] { return player()->state == 285; }, 60));
  EXPECT_EQ(player()->x, 2070);
  EXPECT_EQ(player()->attached, nullptr);
  EXPECT_TRUE(hud().fadeIn);
  // The arrival pose has no handler of its own: the player drops out of it when it has played.
  ASSERT_TRUE(framesUntil([&] { return player()->state != 285; }, 120));
}

TEST_F(MillFarSide, TheHintShowsWhileThePlayerStandsInItsBoxAndGoesWhenItWalksOn) {
  standAt(2100);
  EXPECT_FALSE(bannerShows("Past the mill door the path goes on to the river."));
  app()->keyPressed(kRight);
  ASSERT_TRUE(framesUntil([&] { return bannerShows("Past the mill door the path goes on to the river."); }, 60));
  ASSERT_TRUE(framesUntil([&] { return hud().bannerText == nullptr; }, 120));
  app()->keyReleased(kRight);
  EXPECT_GT(player()->x, 2280);
}

TEST_F(MillFarSide, TheShuttleCarriesThePlayerOverTheGap) {
  cActor* shuttle = actor(kShuttle);
  ASSERT_NE(shuttle, nullptr);
  // Onto the shuttle while it waits at the near side of the gap (it moves once the view is near).
  standAt(2600);
  ASSERT_TRUE(framesUntil([&] { return shuttle->x > 2715; }, 300));
  ASSERT_TRUE(framesUntil([&] { return shuttle->x == 2715; }, 300));
  dropAt(2715, 380);
  ASSERT_TRUE(framesUntil([&] { return statics<cActorStatics>().platformUnderPlayer == shuttle; }, 20));
  ASSERT_TRUE(framesUntil([&] { return player()->x > 2920; }, 200));
  EXPECT_EQ(statics<cActorStatics>().platformUnderPlayer, shuttle);
  EXPECT_EQ(player()->y, 404);  // on the shuttle's top the whole way, never down in the gap
}

TEST_F(MillFarSide, ThePlayerCatchesTheSlopedRopeSlidesDownAndLeavesItAtItsLowEnd) {
  dropAt(3150, 320);
  cActor* rope = actor(kSlopedRope);
  ASSERT_TRUE(framesUntil([&] { return player()->owner == rope && player()->state == 164; }, 40));
  const int caughtAt = player()->x;
  ASSERT_TRUE(framesUntil([&] { return player()->owner == nullptr; }, 60));
  EXPECT_EQ(player()->state, 43);
  EXPECT_GT(player()->x, caughtAt + 100);  // it slid downhill, to the right
}

TEST_F(MillFarSide, AHandleTakesThePlayerAlongItsLineAndDropsItAtTheEnd) {
  cActor* handle = actor(kHandle);
  dropAt(3420, 395);
  ASSERT_TRUE(framesUntil([&] { return player()->attached == handle && player()->state == 164; }, 10));
  const int grabbedAt = handle->x;
  ASSERT_TRUE(framesUntil([&] { return player()->state == 43; }, 120));
  EXPECT_GT(handle->x, 3660);  // at the line's end
  EXPECT_GT(handle->x, grabbedAt);
  EXPECT_GT(player()->x, 3600);
  // The handle falls away and ends.
  ASSERT_TRUE(framesUntil([&] { return actor(kHandle) == nullptr; }, 200));
}

}  // namespace
