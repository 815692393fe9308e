/*
 * Checks what the player's first strike (fireAtTarget) and follow-up (fireAgainAtTarget) do to the
 * player and to the target in playerTarget. Each test places a target relative to the player's
 * middle, sets the state, difficulty or indicator frame, calls a strike and reads the result. The
 * two are linked by indicatorFrame: the first strike sets it and the follow-up scales its damage
 * by it.
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/player/PlayerWorld.h"

namespace {

// The player's middle is (100, 139).
class PlayerStrikes : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the world exists before playerAt runs.
  PlayerWorld world;
  cOmbrist* player = PlayerWorld::playerAt(100, 149, 303);

  // A target whose body middle is (100 + dx, 139 + dy), of a type with no reaction of its own.
  static cActor* targetAt(int dx, int dy, int type = 29, int state = 0) {
    // The body middle lies 10 px above an actor's y, hence 149 here for a middle of 139.
    cActor* t = ActorWorld::actorAt(100 + dx, 149 + dy, cGame::getSprite(1), type);
    cActor::setAnim(t, state);
    t->health = 1000;
    statics<cActorStatics>().playerTarget = t;
    return t;
  }

  static void difficulty(int d) { statics<cGameActorStatics>().difficulty = d; }
};

TEST_F(PlayerStrikes, TheStrikeStateFollowsTheSlopeToTheTarget) {
  struct Case {
    int dx, dy, first, again;
  };
  constexpr int kSame = -1;
  // The steepness picks the pose: 30 up over 200 or less is not flat by itself, but 12 over 200 is
  // (306, 301), 30 over 100 is raised (305, 300) and 30 over 10 is steep (304, 299). At 30 over 5
  // or straight above, neither strike changes the state. Downwards only the follow-up has a pose
  // of its own, 302 for 31 over 200; the first strike reuses 306 and 304.
  for (Case c : {Case{200, 0, 306, 301}, Case{200, -12, 306, 301}, Case{100, -30, 305, 300},
                 Case{10, -30, 304, 299}, Case{5, -30, kSame, kSame}, Case{0, -30, kSame, kSame},
                 Case{10, 30, 304, kSame}, Case{200, 31, 306, 302}, Case{0, 0, 306, 301}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    targetAt(c.dx, c.dy);
    cActor::setAnim(player, 295);
    cOmbrist::fireAtTarget(player);
    EXPECT_EQ(player->state, c.first == kSame ? 295 : c.first);
    cActor::setAnim(player, 303);
    cOmbrist::fireAgainAtTarget(player);
    EXPECT_EQ(player->state, c.again == kSame ? 303 : c.again);
  }
}

TEST_F(PlayerStrikes, TheDamageGrowsWithTheIndicatorFrameAndTheDifficulty) {
  struct Case {
    bool again;
    int difficulty, frame, damage;
  };
  // The follow-up scales with the frame: 800 * 4 / 6 = 533 at frame 4, the full 800 at 6, and
  // nothing at 3. The first strike takes its full 500 even at frame 0. Difficulties outside the
  // range still give a value: 7 hits like 2.
  for (Case c : {Case{true, 1, 3, 0}, Case{true, 1, 4, 533}, Case{true, 1, 6, 800}, Case{false, 2, 0, 500},
                 Case{false, 0, 3, 300}, Case{false, 7, 0, 500}, Case{true, -2, 6, 600}}) {
    SCOPED_TRACE(testing::Message() << c.again << " " << c.difficulty << " " << c.frame);
    difficulty(c.difficulty);
    cActor* t = targetAt(200, 0);
    player->indicatorFrame = c.frame;
    // Counted after the target is added, so the difference is the effect alone.
    int actors = statics<cGameActorStatics>().actorCount;
    if (c.again) cOmbrist::fireAgainAtTarget(player);
    else cOmbrist::fireAtTarget(player);
    EXPECT_EQ(t->health, 1000 - c.damage);
    // The hit shows its effect: one actor more.
    EXPECT_EQ(statics<cGameActorStatics>().actorCount, actors + (c.damage > 0 ? 1 : 0));
    // Frame 6 is the one at which a follow-up does full damage.
    if (!c.again) {
      EXPECT_EQ(player->indicatorFrame, 6);
    }
  }
}

TEST_F(PlayerStrikes, ContainersAndSwitchesTakeTheHitAsAStep) {
  struct Case {
    int type, state, after;
  };
  // Type 4 moves from 30 to 29, and type 58 goes up one from 2, 5 or 11. The other states listed
  // ignore the hit, and health stays whole in each case.
  for (Case c : {Case{4, 30, 29}, Case{4, 31, 31}, Case{58, 2, 3}, Case{58, 5, 6}, Case{58, 11, 12},
                 Case{58, 1, 1}, Case{58, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << c.type << " in " << c.state);
    cActor* t = targetAt(200, 0, c.type, c.state);
    player->indicatorFrame = 6;
    cOmbrist::fireAgainAtTarget(player);
    EXPECT_EQ(t->state, c.after);
    EXPECT_EQ(t->health, 1000);
  }
}

TEST_F(PlayerStrikes, WithoutATargetTheStrikeFallsBackAndForgetsTheKeys) {
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  struct Case {
    bool again;
    int state, fallback;
  };
  // The first strike stays in 295, while the follow-up drops back to state 0.
  for (Case c : {Case{false, 295, 295}, Case{true, 303, 0}}) {
    cActor::setAnim(player, c.state);
    keys.keysPressed = keys.keysHeld = keys.keysPressedPending = 0x10020;
    if (c.again) cOmbrist::fireAgainAtTarget(player);
    else cOmbrist::fireAtTarget(player);
    EXPECT_EQ(player->state, c.fallback);
    EXPECT_EQ(keys.keysPressed | keys.keysHeld | keys.keysPressedPending, 0);
  }
}

TEST_F(PlayerStrikes, TheSecondStrikeStopsThePlayer) {
  targetAt(200, 0);
  player->vx = 3072;
  player->vy = -1024;
  cOmbrist::fireAgainAtTarget(player);
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(player->vy, 0);
  // The first strike, by contrast, leaves the speed as it was.
  player->vx = 3072;
  cOmbrist::fireAtTarget(player);
  EXPECT_EQ(player->vx, 3072);
}

}  // namespace
