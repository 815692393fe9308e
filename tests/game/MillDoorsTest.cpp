// The mill level's far side, played by keys: the player goes through a door and comes out of the
// door it leads to, and reads the hint by the path while it stands in the hint's box.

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
constexpr int kDoorIn = 11, kDoorOut = 12;

class MillDoors : public GameRun {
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
  static bool bannerShows(const char* text) {
    return hud().bannerText && hud().bannerText->equals(String::create(text)) && hud().bannerFrames < 0;
  }
};

TEST_F(MillDoors, UpInTheDoorLeadsThroughTheMillToTheDoorOnItsFarSide) {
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

TEST_F(MillDoors, TheHintShowsWhileThePlayerStandsInItsBoxAndGoesWhenItWalksOn) {
  standAt(2100);
  EXPECT_FALSE(bannerShows("Past the mill door the path goes on to the river."));
  app()->keyPressed(kRight);
  ASSERT_TRUE(framesUntil([&] { return bannerShows("Past the mill door the path goes on to the river."); }, 60));
  ASSERT_TRUE(framesUntil([&] { return hud().bannerText == nullptr; }, 120));
  app()->keyReleased(kRight);
  EXPECT_GT(player()->x, 2280);
}

}  // namespace
