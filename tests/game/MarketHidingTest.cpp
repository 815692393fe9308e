// The market's hiding places and its grabber, played by scripted keys: the player hides in the
// closet and leaves it, opens the gate by its switch and passes before it closes, mashes free of
// the grabber that wakes past the gate, stands hidden in the crowd and in an alcove, and goes on
// to the exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "platform/ApplicationImpl.h"
#include "player/cOmbrist.h"
#include "runtime/Application.h"
#include "tests/game/GameRun.h"

namespace {

constexpr int kMarketLevel = 7;
constexpr int kClosetId = 20, kGateId = 22, kGrabberId = 23, kFigureId = 27, kSlotId = 12, kWalkerId = 14,
              kBossId = 11;
constexpr int kWalkerLeft = 1680, kWalkerRight = 1920, kWalkerStep = 3;
constexpr int kInCloset = 268, kLeavingCloset = 269;
constexpr int kPlayerHeld = 15;
constexpr int kHiddenIcon = 102, kDoorClosing = 2;
constexpr int kModeHidden = 8;
constexpr int kBehindTheDoor = -2, kPlayerLayer = 100;
enum : int { kGateClosed = 4, kGateOpen = 5, kGateClosing = 7 };
enum : int { kGrabberHolding = 2, kGrabberLeaving = 4 };

class MarketHiding : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(kMarketLevel));
    holdAndRelease(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
  }

  static cActor* player() { return statics<cGameActorStatics>().player; }
  static cActor* actor(int id) { return cGame::findActorById(id); }
  static void keyDown(int key) { ApplicationImpl::instance().application->keyPressed(key); }
  static void keyUp(int key) { ApplicationImpl::instance().application->keyReleased(key); }
  static int defeated() { return (*statics<cGameActorStatics>().stats)[0]; }
  static bool hidden() { return player()->mode & kModeHidden; }

  // Walks right while `go` holds (false when it still held after `limit` frames), then lets go.
  bool walkRightWhile(const std::function<bool()>& go, int limit = 200) {
    keyDown(kRight);
    bool arrived = framesUntil([&go] { return !go(); }, limit);
    keyUp(kRight);
    return arrived;
  }
  void waitToStand() {
    framesUntil([] { return player()->vx == 0; }, 20);
  }
};

TEST_F(MarketHiding, ThePlayerHidesPassesTheGateBreaksFreeHidesInTheCrowdAndTheAlcoveAndExits) {
  cActor* closet = actor(kClosetId);
  cActor* gate = actor(kGateId);
  cActor* grabber = actor(kGrabberId);
  cActor* figure = actor(kFigureId);
  ASSERT_TRUE(closet && gate && grabber && figure && actor(kBossId));

  // The closet: its prompt shows while the player stands at it; up walks the player in to its
  // middle (a player already there steps straight in) and the door shuts with the player behind
  // it; another key lets the player out.
  ASSERT_TRUE(walkRightWhile([closet] { return !closet->icon; })) << "the up key's prompt";
  press(kUp);
  ASSERT_TRUE(framesUntil([] { return player()->layer == kBehindTheDoor; }, 30));
  EXPECT_EQ(player()->state, kInCloset);
  EXPECT_EQ(player()->owner, closet);
  EXPECT_EQ(player()->x, closet->x);
  EXPECT_TRUE(framesUntil([] { return player()->icon && player()->icon->state == kHiddenIcon; }, 30));
  EXPECT_EQ(closet->state, kDoorClosing) << "the door shut behind the player";
  press(kRight);
  ASSERT_TRUE(framesUntil([] { return player()->state == kLeavingCloset; }, 30));
  EXPECT_EQ(player()->layer, kPlayerLayer);
  ASSERT_TRUE(framesUntil([] { return player()->state == 0; }, 30));
  EXPECT_EQ(player()->owner, nullptr);

  // The switch opens the gate for two seconds; the player walks through while it is open.
  EXPECT_EQ(gate->state, kGateClosed);
  EXPECT_TRUE(gate->flags & ActorFlag::kSolid);
  int gateStateAsPassed = -1;
  bool counted = false;
  EXPECT_TRUE(grabber->flags & ActorFlag::kDormant);
  ASSERT_TRUE(walkRightWhile([&] {
    if (player()->x <= gate->x) gateStateAsPassed = gate->state;
    counted |= statics<cGameActorStatics>().countdownActor == gate;
    return player()->state != kPlayerHeld;
  }));
  EXPECT_EQ(gateStateAsPassed, kGateOpen);
  EXPECT_TRUE(counted) << "the HUD's countdown bar shows the gate's time";
  EXPECT_GT(player()->x, gate->x);

  // The grabber woke as the player came near and holds it: left, right, left frees the player.
  EXPECT_FALSE(grabber->flags & ActorFlag::kDormant);
  EXPECT_EQ(grabber->state, kGrabberHolding);
  EXPECT_EQ(defeated(), 0);
  for (int key : {kLeft, kRight, kLeft}) press(key);
  EXPECT_EQ(defeated(), 1);
  EXPECT_NE(player()->state, kPlayerHeld);
  EXPECT_EQ(grabber->state, kGrabberLeaving);
  EXPECT_TRUE(framesUntil([] { return actor(kGrabberId) == nullptr; }, 30)) << "it makes off";
  EXPECT_TRUE(framesUntil([gate] { return gate->state == kGateClosing; }, 60)) << "the gate closes behind";
  EXPECT_TRUE(framesUntil([gate] { return gate->state == kGateClosed; }, 30));
  EXPECT_TRUE(gate->flags & ActorFlag::kSolid);

  // The crowd: standing against a figure in its still poses hides the player.
  ASSERT_TRUE(walkRightWhile([figure] { return player()->x < figure->x - 60; }));
  waitToStand();
  bool stayedHidden = true;
  for (int i = 0; i < 40; ++i) {
    frame();
    stayedHidden &= hidden();
  }
  EXPECT_TRUE(stayedHidden);
  cActor* place = statics<cActorStatics>().hidingPlace;
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->type, 45);
  EXPECT_EQ(player()->layer, place->layer);

  // The alcove hides the player standing in it, and lets go of the player walking on.
  cActor* slot = actor(kSlotId);
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(walkRightWhile([slot] { return player()->x < slot->x - 60; }));
  waitToStand();
  frame();
  EXPECT_TRUE(hidden());
  EXPECT_EQ(statics<cActorStatics>().hidingPlace, slot);
  EXPECT_EQ(slot->state, 1);
  ASSERT_TRUE(walkRightWhile([slot] { return player()->x < slot->x + 60; }));
  EXPECT_FALSE(hidden());
  EXPECT_EQ(player()->layer, kPlayerLayer);
  EXPECT_EQ(slot->state, 0);

  // On past the boss to the exit: the game's own invincibility cheat, the boss's fight is not
  // this test's.
  // The walker in the street paces between its limits all the while.
  statics<cOmbristStatics>().debugInvincible = 1;
  cActor* walker = actor(kWalkerId);
  ASSERT_NE(walker, nullptr);
  std::set<int> paces;
  int left = walker->x, right = walker->x;
  EXPECT_TRUE(walkRightWhile([&] {
    paces.insert(walker->state);
    left = std::min(left, walker->x), right = std::max(right, walker->x);
    return state() == GameState::kGameplay;
  }, 600));
  EXPECT_EQ(state(), GameState::kLevelResults);
  EXPECT_EQ(paces, (std::set<int>{2, 5})) << "walking and pausing";
  // The step of the frame that reaches a limit is still taken.
  EXPECT_GE(left, kWalkerLeft - kWalkerStep);
  EXPECT_LE(right, kWalkerRight + kWalkerStep);
}

}  // namespace
