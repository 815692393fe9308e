// The gameplay frame in a sample level: which actors the loop updates, the pursued actor that
// must stay in view, the ambient actors, the skip of a cut-scene and the groups of vertical levels.

#include <gtest/gtest.h>

#include <string>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameMenuStatics.h"
#include "runtime/Array.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/game/InGameplay.h"
#include "tests/support/LogCapture.h"
#include "tools/datatool/ScriptWriter.h"

namespace {

// Moving one pixel a frame shows that the actor was updated.
void setMoving(cActor* a) { a->vx = 256; }

class Gameplay : public InGameplay {};

TEST_F(Gameplay, ActorsTwoScreensAwaySleepUnlessAlwaysAwake) {
  struct Case {
    int dx, dy, flags, distance;
    bool updated;
  } cases[] = {
      {800, 0, 0, 1, true},
      {1600, 0, 0, 2, false},
      {1600, 0, ActorFlag::kAlwaysAwake, 2, true},
      {-1700, 0, 0, 2, false},
      // Each axis is truncated on its own: almost a screen each way is still distance 0.
      {799, 479, 0, 0, true},
      {0, 0, ActorFlag::kDormant, 0, false},
      {0, 0, ActorFlag::kDormant | ActorFlag::kAlwaysAwake, 0, true},
      {0, 0, ActorFlag::kAttached | ActorFlag::kAlwaysAwake, 0, false},
  };
  std::vector<cActor*> made;
  for (const Case& c : cases) {
    cActor* a = actorFromCentre(c.dx, c.dy);
    ASSERT_NE(a, nullptr);
    a->flags |= c.flags;
    setMoving(a);
    made.push_back(a);
  }
  std::vector<int> before;
  for (cActor* a : made) before.push_back(a->x);
  cGame::updateActors();
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i]->screenDistance, cases[i].distance);
    EXPECT_EQ(made[i]->x, before[i] + (cases[i].updated ? 1 : 0));
  }
}

// Adds one moving actor to the list from its own update.
class Spawner : public cActor {
 public:
  void update() override {
    cActor::update();
    if (spawnsLeft == 0) return;
    --spawnsLeft;
    setMoving(cActor::create(77, -1, 0, 0, x, y, 100));
  }
  static inline int spawnsLeft = 0;
};

TEST_F(Gameplay, AnActorAddedDuringTheLoopIsUpdatedInTheSameFrame) {
  actors().spareSlotCount = 0;  // a reused earlier slot would wait for the next frame
  auto* spawner = newObject<Spawner>();
  spawner->type = kNoBehaviour;
  spawner->x = camera().cameraX + 400;
  spawner->y = camera().cameraY + 240;
  cGame::addActor(spawner);
  int32_t spawnerSlot = actors().actorCount - 1;
  ASSERT_EQ((*actors().actors)[spawnerSlot], spawner);
  Spawner::spawnsLeft = 1;
  cGame::updateActors();
  ASSERT_EQ(actors().actorCount, spawnerSlot + 2);
  auto* spawned = static_cast<cActor*>((*actors().actors)[spawnerSlot + 1]);
  EXPECT_EQ(spawned->x, spawner->x + 1);
}

TEST_F(Gameplay, APursuedActorJustPastTheRightEdgeShowsTheArrowFurtherOffTheLevelFails) {
  cActor* target = actorFromCentre(0, 0);
  ASSERT_NE(target, nullptr);
  target->params = intArrayOf({1});
  actors().chaseTarget = target;
  int32_t right = (*camera().cameraRect)[2];

  // An arrow of its own colour stands in for the sample's; frames of 62 ms are even: it shows.
  constexpr uint32_t kArrow = 0xFF20E0C0;
  datatool::SpriteBank arrows;
  arrows.modules = {drawnModule(datatool::ModuleKind::kFilledRect, 20, 20, kArrow)};
  arrows.frames = {frameOf({{0, -10, -10, 0, 0}})};
  arrows.anims.assign(39, {{{0, 1, 0, 0, 0}}});
  (*statics<cGameLevelStatics>().sprites)[10] = loadBank(arrows);
  frame();
  EXPECT_NE(host->lastFrame().at(760, 240), rgb565(kArrow));

  target->x = right + 199;
  frame();
  EXPECT_EQ(state(), GameState::kGameplay);
  EXPECT_EQ(host->lastFrame().at(760, 240), rgb565(kArrow));

  target->x = right + 201;
  frame();
  EXPECT_EQ(state(), GameState::kFailureMessage);
  EXPECT_EQ(statics<cGameMenuStatics>().menuSelection, 0);
}

TEST_F(Gameplay, APursuedActorNotChasedYetOrAlreadyCaughtIsLeftAlone) {
  for (auto setUp : {+[](cActor* a) { (*a->params)[0] = 0; }, +[](cActor* a) { a->state = 4; }}) {
    cActor* target = actorFromCentre(0, 0);
    target->params = intArrayOf({1});
    setUp(target);
    actors().chaseTarget = target;
    target->x = (*camera().cameraRect)[2] + 500;
    frame();
    EXPECT_EQ(state(), GameState::kGameplay);
  }
}

// A level with one ambient actor: the two empty slots pass their turns on.
TEST_F(Gameplay, AnAmbientActorRestartsBelowTheViewBesideEmptySlots) {
  auto* ambient = newObject<cActor>();
  ambient->type = 70;
  ambient->params = newIntArray(5);
  ambient->state = 0;
  ObjectArray* slots = actors().ambientActors;
  for (int32_t i = 0; i < slots->length; ++i) (*slots)[i] = nullptr;
  (*slots)[0] = ambient;
  actors().ambientActorsOn = true;
  actors().ambientTimer = actors().ambientNext = 0;
  for (int i = 0; i < 15; ++i) frame();  // three turns, one per slot
  EXPECT_EQ(actors().ambientNext, 0);
  EXPECT_EQ(ambient->state, 1);
  EXPECT_EQ(ambient->y, camera().cameraY + 470);
  EXPECT_GE((*ambient->params)[1], 35);
  EXPECT_LT((*ambient->params)[1], 50);
  EXPECT_EQ((*ambient->params)[3], (*statics<cActorStatics>().ambientStates)[0]);
  int32_t dx = ambient->x - camera().cameraX;
  EXPECT_GE(dx, 80);
  EXPECT_LT(dx, 100);
  EXPECT_EQ(state(), GameState::kGameplay);
}

// A skip runs the rest of the scene in the frame it is asked for, and the scene its end starts too.
TEST_F(Gameplay, ASkippedCutsceneAndTheOneItsEndStartsRunThroughInOneFrame) {
  datatool::ScriptLines lines;
  std::string error;
  for (const char* line : {"script 60", "track actor 4321", "at 0 action skippable", "at 200 place 555 9", "at 210 next 61",
                           "script 61", "track actor 4321", "at 150 state 2"})
    ASSERT_TRUE(lines.add(line, error)) << line << ": " << error;
  std::vector<uint8_t> block = lines.block();
  ByteArray* bytes = newByteArray(static_cast<int32_t>(block.size()));
  for (size_t i = 0; i < block.size(); ++i) (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(block[i]);
  cGame::parseScripts(bytes);
  cActor* target = actorFromCentre(0, 0);
  target->id = 4321;
  cActor* scene = actorFromCentre(0, 0);
  scene->flags |= ActorFlag::kAlwaysAwake;
  int index = cGame::findScriptIndex(60);
  cActor::setScript(scene, index);
  cActor::startScript(scene, index);
  actors().cutsceneActor = scene;
  cActor::updateScript(scene);  // its first key frame makes it skippable
  ASSERT_TRUE((*scene->scriptFlags)[ScriptFlag::kSkippable]);
  (*scene->scriptFlags)[ScriptFlag::kSkipRequested] = 1;
  frame();
  EXPECT_EQ(target->x, 555);
  EXPECT_EQ(target->state, 2);
  EXPECT_EQ(actors().cutsceneActor, nullptr);
}

// A skipped script that never ends (here: one whose steps change nothing) is given up after
// 32768 steps instead of holding the frame for ever.
TEST_F(Gameplay, ASkipOfAScriptThatNeverEndsIsDroppedWithALogLine) {
  cActor* scene = actorFromCentre(0, 0);
  scene->scriptId = 9999;  // no such script: stepping it does nothing
  scene->scriptFrame = 0;
  scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
  (*scene->scriptFlags)[ScriptFlag::kSkippable] = 1;
  (*scene->scriptFlags)[ScriptFlag::kSkipRequested] = 1;
  actors().cutsceneActor = scene;
  LogCapture log;
  frame();
  std::vector<std::string> lines = log.messages();
  EXPECT_EQ((*scene->scriptFlags)[ScriptFlag::kSkipRequested], 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("32768"), std::string::npos);
  EXPECT_EQ(state(), GameState::kGameplay);
}

TEST_F(Gameplay, ThePauseMenuOpensOnlyOnceTheCurtainIsOpenAndNoLetterboxRuns) {
  hud().curtainHeight = 40;
  hud().curtainTargetHeight = 40;
  // A standing player ends any slow motion, and with it the curtain, every frame.
  statics<cGameActorStatics>().playerFrozen = true;
  EXPECT_FALSE(cGame::canOpenPauseMenu());
  press(kLeftSoftKey);
  EXPECT_EQ(state(), GameState::kGameplay);
  statics<cGameActorStatics>().playerFrozen = false;

  hud().curtainHeight = hud().curtainTargetHeight = 0;
  cActor* scene = actorFromCentre(0, 0);
  scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
  (*scene->scriptFlags)[ScriptFlag::kLetterbox] = 1;
  actors().cutsceneActor = scene;
  EXPECT_FALSE(cGame::canOpenPauseMenu());
  actors().cutsceneActor = nullptr;
  EXPECT_TRUE(cGame::canOpenPauseMenu());
  press(kLeftSoftKey);
  EXPECT_EQ(state(), GameState::kPauseMenu);
}

TEST_F(Gameplay, PlayTimeCountsInPlayButNotWhileACutsceneRuns) {
  int64_t start = statics<cGameStatics>().playFrames;
  int32_t stat = (*actors().stats)[2];
  frame();
  frame();
  EXPECT_EQ(statics<cGameStatics>().playFrames, start + 2);
  EXPECT_EQ((*actors().stats)[2], stat + 2);

  cActor* scene = actorFromCentre(0, 0);
  scene->scriptId = 9999;
  scene->scriptFrame = 0;
  scene->scriptFlags = newBoolArray(ScriptFlag::kCount);
  actors().cutsceneActor = scene;
  frame();
  EXPECT_EQ(statics<cGameStatics>().playFrames, start + 2);
}

// Vertical levels play one group of actors at a time.
class VerticalGameplay : public InGameplay {
 protected:
  void SetUp() override {
    InGameplay::SetUp();
    // Level 0's map and actors, played as a vertical level.
    statics<cGameLevelStatics>().level = 1;
    ASSERT_TRUE(cGame::isLevelKind3());
    actors().activeGroup = 0;
    for (int32_t i = 0; i < actors().actorCount; ++i)
      if (auto* a = static_cast<cActor*>((*actors().actors)[i])) a->group = 0;
  }
};

TEST_F(VerticalGameplay, TheFirstGroupInViewBecomesActiveAndOnlyItsMembersMove) {
  cActor* member = actorFromCentre(0, 0);
  member->group = 5;
  member->groupRow = 7;
  setMoving(member);
  cActor* other = actorFromCentre(100, 0);
  other->group = 6;
  setMoving(other);
  int32_t memberX = member->x, otherX = other->x;
  cGame::updateActors();
  EXPECT_EQ(actors().activeGroup, 5);
  EXPECT_EQ(statics<cGameLevelStatics>().farSectionNext, 7);
  EXPECT_EQ(actors().groupStartY, camera().cameraY);
  EXPECT_EQ(member->group, -1);
  EXPECT_EQ(member->x, memberX + 1);
  EXPECT_EQ(other->group, 6);
  EXPECT_EQ(other->x, otherX);
}

TEST_F(VerticalGameplay, WithNoMemberLeftThePendingSectionsMoveViewAndPlayerAtOnce) {
  cGameLevelStatics& level = statics<cGameLevelStatics>();
  // Nothing of group -1 is listed: the loop updates nobody.
  level.farSectionCount = 2;
  level.farSectionTop = 3;
  actors().activeGroup = 4;
  camera().cameraTargetY = camera().cameraY = 100;
  cGame::updateActors();
  EXPECT_EQ(camera().cameraY, 1300);
  EXPECT_EQ(camera().cameraTargetY, 1300);
  EXPECT_EQ(level.farSectionTop, 43);
  EXPECT_EQ(level.farSectionCount, 0);
  EXPECT_EQ(level.farSectionNext, -1);
  EXPECT_EQ(actors().activeGroup, 0);
  EXPECT_EQ(actors().groupStartY, 0);

  // The player moves by the same amount.
  cActor* player = actors().player;
  ASSERT_NE(player, nullptr);
  int32_t y = player->y;
  level.farSectionCount = 1;
  cGame::advanceSection();
  EXPECT_EQ(player->y, y + 600);
}

}  // namespace
