/*
 * Exercises a type 58 plate that goes down while the player or a crate is on it, starts a script
 * on its first press, hides while a leader actor is busy, and can be broken by a thrown weapon.
 * SetUp builds one plate, and the tests arrange other actors around it through the shared statics
 * before stepping it with frame(). Those statics carry both the input (player, draw list, leader,
 * thrown weapon) and part of the result (cut-scene actor, action target).
 */
#include <gtest/gtest.h>

#include "game/cGameKeyStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class PressureSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plate's parameter 31 stands at index 1 of this list, which is why the tests expect
    // scriptId 1 and not 31.
    statics<cGameLevelStatics>().scriptIds = shortArrayOf({30, 31});
    bank = ActorWorld::sprite(0, 13);
    plate = ActorWorld::actorAt(100, 100, bank, 58);
    plate->params = intArrayOf({31});
  }

  static ShortArray* shortArrayOf(std::initializer_list<int> values) {
    ShortArray* a = newShortArray(static_cast<int32_t>(values.size()));
    int i = 0;
    for (int v : values) (*a)[i++] = static_cast<int16_t>(v);
    return a;
  }

  // The player, placed on the plate or well away from it.
  void playerOnPlate(bool on) {
    cActor*& p = statics<cGameActorStatics>().player;
    // The player is created on the first call and reused afterwards, so its state carries over
    // between calls in a test. The sprite comes from bank, which SetUp must have filled.
    if (!p) {
      p = newObject<cActor>();
      p->sprite = bank;
      cActor::setAnim(p, 0);
    }
    // Only x differs between on and off: 100 on the plate, 400 away from it. The rectangles must
    // be refreshed after the move, or they would still describe the old place.
    p->x = on ? plate->x : plate->x + 300;
    p->y = plate->y;
    cActor::updateRects(p);
  }

  // The core's update plays the animation before the behaviour runs.
  void frame() {
    cActor::updateAnim(plate);
    cActor::updateType58(plate);
  }

  ActorWorld world;
  Brevix* bank = nullptr;
  cActor* plate = nullptr;
};

TEST_F(PressureSwitch, PlateGoesDownUnderThePlayerAndUpWhenItLeaves) {
  plate->params = nullptr;
  // Each up state has its down state one higher, so 5 goes to 6 and back to 5. The second frame
  // under the player checks that a held plate does not step on again.
  for (int up : {0, 5, 7, 9, 11}) {
    SCOPED_TRACE(up);
    cActor::setAnim(plate, up);
    playerOnPlate(true);
    frame();
    EXPECT_EQ(plate->state, up + 1);
    EXPECT_TRUE(cActor::isAttackState(plate));
    frame();
    EXPECT_EQ(plate->state, up + 1);
    playerOnPlate(false);
    frame();
    EXPECT_EQ(plate->state, up);
  }
}

TEST_F(PressureSwitch, FirstPressStartsTheScriptAsTheSceneAndLaterPressesDoNot) {
  playerOnPlate(true);
  frame();
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, plate);
  EXPECT_EQ(plate->scriptId, 1);
  EXPECT_EQ(plate->scriptFrame, 0);
  // The parameter is spent: -1 replaces 31, and the second press below reaches state 1 with no new
  // cut-scene actor.
  EXPECT_EQ((*plate->params)[0], -1);

  // The script would run now; ended, the plate is pressed again.
  statics<cGameActorStatics>().cutsceneActor = nullptr;
  plate->scriptId = -1;
  playerOnPlate(false);
  frame();
  playerOnPlate(true);
  frame();
  EXPECT_EQ(plate->state, 1);
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr);
}

TEST_F(PressureSwitch, ADownPlateHoldsItsLastFrame) {
  playerOnPlate(true);
  plate->params = nullptr;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(plate->state, 1);
  EXPECT_TRUE(plate->flags & ActorFlag::kAnimStopped);
}

TEST_F(PressureSwitch, ACrateHoldsThePlateAndIsKeptAwake) {
  cActor* crate = ActorWorld::actorAt(plate->x, plate->y, bank, 15);
  (*statics<cGameActorStatics>().drawList)[0] = crate;
  statics<cGameActorStatics>().drawCount = 1;
  frame();
  EXPECT_EQ(plate->state, 1);
  EXPECT_TRUE(crate->flags & ActorFlag::kAlwaysAwake);
}

TEST_F(PressureSwitch, WhileTheSquadBossIsBusyAnUpPlateIsHiddenAndCannotBePressed) {
  plate->params = nullptr;
  cActor* boss = ActorWorld::actorAt(0, 0, bank, 33);
  statics<cGameActorStatics>().leaderActor = boss;
  playerOnPlate(true);
  boss->subState = 3;
  frame();
  EXPECT_EQ(plate->state, 0);
  EXPECT_TRUE(plate->flags & ActorFlag::kHidden);
  boss->subState = 8;
  frame();
  EXPECT_EQ(plate->state, 1);
  EXPECT_FALSE(plate->flags & ActorFlag::kHidden);
  // A plate already down is not hidden and comes up when released.
  boss->subState = 3;
  playerOnPlate(false);
  frame();
  EXPECT_EQ(plate->state, 0);
  EXPECT_FALSE(plate->flags & ActorFlag::kHidden);
}

TEST_F(PressureSwitch, TheThrownWeaponBreaksATargetOnceAndForAll) {
  cActor::setAnim(plate, 2);
  cActor* weapon = ActorWorld::actorAt(plate->x, plate->y, bank, 18);
  statics<cGameActorStatics>().thrownWeapon = weapon;
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  // The plate is made the current action target so that the break can be seen to clear it and to
  // move the priority from 2 to 6.
  keys.actionTarget = plate;
  keys.actionTargetPriority = 2;
  frame();
  EXPECT_EQ(plate->state, 3);
  EXPECT_EQ(keys.actionTarget, nullptr);
  EXPECT_EQ(keys.actionTargetPriority, 6);
  EXPECT_TRUE(cActor::isBossAttackState(plate));

  statics<cGameActorStatics>().thrownWeapon = nullptr;
  // The limit of ten frames makes an animation that never ends fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 10 && plate->state == 3; ++i) frame();
  EXPECT_EQ(plate->state, 4);
  EXPECT_EQ(plate->scriptId, 1);  // started, but not as the cut-scene
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr);
  EXPECT_EQ((*plate->params)[0], -1);
  plate->scriptId = -1;  // its script has run
  frame();
  EXPECT_TRUE(plate->flags & ActorFlag::kDormant);
  EXPECT_EQ(plate->state, 4);
}

}  // namespace
