/*
 * Checks how an actor's script ends, how slow motion scales the scroll speed, and what single
 * script commands change. The script-end tests share a fixture that holds the key-frame table and
 * makes the actor the current cut-scene actor; they set a flag or a follow-up id and call
 * onScriptFinished directly, without playing the script through.
 */
#include <gtest/gtest.h>

#include "game/cGameHudStatics.h"
#include "tests/actors/ActorWorld.h"

namespace {

class ActorScriptEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    cGameLevelStatics& level = statics<cGameLevelStatics>();
    level.scriptKeyframeStarts = newObjectArray(classIndexOf("IntArray"), 1);
    // Script 0 gets two tracks, starting at key frames 2 and 4; a restart has to bring trackPos
    // back to these.
    IntArray* starts = intArrayOf({2, 4});
    (*level.scriptKeyframeStarts)[0] = starts;
  }

  // A cut-scene actor of `type` in the actor list, running script 0.
  cActor* scene(int type) {
    cActor* a = ActorWorld::actorAt(0, 0, ActorWorld::sprite(0), type);
    cActor::setScript(a, 0);
    cActor::startScript(a, 0);
    statics<cGameActorStatics>().cutsceneActor = a;
    return a;
  }


  ActorWorld world;
};

TEST_F(ActorScriptEnd, LoopingScriptStartsOverAtEveryTracksFirstKeyFrame) {
  cActor* a = scene(5);
  (*a->trackPos)[0] = 9, (*a->trackPos)[1] = 9;
  a->scriptFrame = 40;
  (*a->scriptFlags)[ScriptFlag::kLoop] = 1;
  cActor::onScriptFinished(a);
  EXPECT_EQ(valuesOf(a->trackPos), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(a->scriptFrame, 0);
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, a);
}

TEST_F(ActorScriptEnd, FinishedSceneLeavesTheWorldUnlessKept) {
  struct Case {
    int type;
    bool keep, stays;
  } cases[] = {{5, false, false}, {5, true, true}, {58, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " keep " << c.keep);
    cActor* a = scene(c.type);
    (*a->scriptFlags)[ScriptFlag::kKeep] = c.keep;
    cActor::onScriptFinished(a);
    // The scene is over in all three cases, even where the actor itself stays in the list.
    EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr);
    EXPECT_EQ(ActorWorld::listed(a), c.stays);
  }
}

TEST_F(ActorScriptEnd, FollowUpScriptStartsAtOnce) {
  ShortArray* ids = newShortArray(1);
  (*ids)[0] = 77;
  statics<cGameLevelStatics>().scriptIds = ids;
  cActor* a = scene(5);
  // 77 is an id, not an index: scriptIds holds it at index 0, the one script with key-frame starts
  // here.
  a->nextScriptId = 77;
  cActor::onScriptFinished(a);
  EXPECT_EQ(a->scriptFrame, 0);
  EXPECT_EQ(a->nextScriptId, -1);
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, a);
}

TEST(ActorSlowMotion, DividesTheScrollSpeedOfScrollingLevels) {
  ActorWorld world;
  world.scrollingLevel();
  statics<cGameCameraStatics>().scrollSpeed = 3;
  cActor::startSlowMotion(2);
  // Whole-number division: 3 / 2 gives 1. Multiplying back would give 2, so the return to 3 below
  // needs the speed from before.
  EXPECT_EQ(statics<cGameCameraStatics>().scrollSpeed, 1);
  cActor::stopSlowMotion();
  EXPECT_EQ(statics<cGameCameraStatics>().scrollSpeed, 3);
  EXPECT_EQ(statics<cActorStatics>().slowMotion, 0);

  cActor::startSlowMotion(0);  // taken as 1: the update divides by it
  EXPECT_EQ(statics<cActorStatics>().slowMotionDivisor, 1);
}

TEST(ActorScriptCommands, ChangeFlagsLayersAndItems) {
  ActorWorld world;
  cActor* a = ActorWorld::actorAt(0, 0, ActorWorld::sprite(0));
  a->flags = ActorFlag::kAlwaysAwake;
  // The whole flag word is compared, so this must also clear kAlwaysAwake, and the next command
  // must drop kDormant but leave kHidden.
  cActor::applyScriptCommand(a, 1, 0);
  EXPECT_EQ(a->flags, ActorFlag::kDormant | ActorFlag::kHidden);
  cActor::applyScriptCommand(a, 1, 3);
  EXPECT_EQ(a->flags, ActorFlag::kHidden | ActorFlag::kCutsceneProof);
  cActor::applyScriptCommand(a, 0, 0);
  EXPECT_EQ(a->layer, 0);
  cActor::applyScriptCommand(a, 0, 7);
  EXPECT_EQ(a->layer, 7);
  cActor::applyScriptCommand(a, 3, 12);
  EXPECT_EQ(a->arcStep, 12);

  statics<cOmbristStatics>().ownedItems = 13;
  // 13 is 8 + 4 + 1; the command takes out the 8 and leaves 5.
  cActor::applyScriptCommand(a, 1, 9);
  EXPECT_EQ(statics<cOmbristStatics>().ownedItems, 5);
  EXPECT_EQ(statics<cGameHudStatics>().itemSlotCount, 1);

  cActor::applyScriptCommand(a, 6, 4);
  EXPECT_TRUE(statics<cGameHudStatics>().miniGameActive);
  EXPECT_EQ(statics<cGameHudStatics>().miniGamePins, 4);
}

}  // namespace
