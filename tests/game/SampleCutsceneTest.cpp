// The sample mill level's cut-scene, from content/levels.txt as datatool writes it and the
// loader reads it: a letterboxed, skippable scene with a camera track, a dialogue, a popup and
// a key prompt whose answer picks the follow-up.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/KeyBits.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"
#include "runtime/String.h"
#include "tests/actors/ActorWorld.h"
#include "tests/game/GameRun.h"
#include "tools/datatool/LevelPacks.h"

namespace {

constexpr int kMill = 2;

// Builds the scene by hand instead of booting the game: the level's scripts, texts and size go
// into the statics, then two actors, the hero and the zone that runs the script. No game loop runs
// here, so the helpers below step the script, set the keys and close the popup themselves.
class SampleCutscene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<datatool::LevelSource> levels;
    std::string error;
    ASSERT_TRUE(datatool::readLevels(KASTRELO_CONTENT_FOLDER, levels, error)) << error;
    const datatool::LevelSource* mill = nullptr;
    for (const auto& l : levels)
      if (l.number == kMill) mill = &l;
    ASSERT_NE(mill, nullptr);
    // The block has to be parsed before findScriptIndex further down can look a script up in it.
    ByteArray* block = newByteArray(static_cast<int32_t>(mill->scripts.size()));
    for (size_t i = 0; i < mill->scripts.size(); ++i) (*block)[static_cast<int32_t>(i)] = static_cast<int8_t>(mill->scripts[i]);
    cGame::parseScripts(block);
    cGameLevelStatics& l = statics<cGameLevelStatics>();
    l.level = kMill;
    // 1740 by 540 pixels, at 30 a cell. The camera is clamped against this size, so the expected
    // camera position depends on it.
    l.levelPixelWidth = 58 * 30;
    l.levelPixelHeight = 18 * 30;
    l.levelTexts = newObjectArray(classIndexOf("String"), static_cast<int32_t>(mill->texts.size()));
    for (size_t i = 0; i < mill->texts.size(); ++i) {
      String* t = newObject<String>();
      std::vector<uint16_t> units(mill->texts[i].begin(), mill->texts[i].end());
      t->init(units.data(), static_cast<int32_t>(units.size()));
      (*l.levelTexts)[static_cast<int32_t>(i)] = t;
    }
    Brevix* bank = world.giveAllSprites(8);
    player = ActorWorld::actorAt(700, 449, bank, 0);
    player->id = 1;
    statics<cGameActorStatics>().player = player;
    zone = ActorWorld::actorAt(720, 300, bank, 5);
    zone->id = 5;
    statics<cGameActorStatics>().cutsceneActor = zone;
    // The script's number in the content is not its index: setScript takes the index, and scriptId
    // is later compared with an index too.
    int script = cGame::findScriptIndex(1);
    cActor::setScript(zone, script);
    cActor::startScript(zone, script);
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  }

  // A zone without a flag array reads as having the flag clear.
  bool flag(int f) const { return zone->scriptFlags && (*zone->scriptFlags)[f]; }
  // The bits stay set until press(0), as no game loop runs here to change them between steps.
  static void press(int bits) { statics<cGameKeyStatics>().keysPressed = bits; }
  // Script frames up to `now` (the frame the next step evaluates).
  void runTo(int now) {
    while (zone->scriptFrame >= 0 && zone->scriptFrame < now && !flag(ScriptFlag::kEnded)) cActor::updateScript(zone);
  }
  // What the popup state does when the popup is read: the scene goes on.
  void closePopup() {
    (*zone->scriptFlags)[ScriptFlag::kEnded] = 0;
    statics<KSLibLoopStatics>().gameState = GameState::kGameplay;
  }
  // Ends when the scene has no actor or its script has stopped. The limit of 1000 steps turns a
  // script that never ends into a failed expectation instead of a hang.
  void runToTheEnd() {
    for (int steps = 0; statics<cGameActorStatics>().cutsceneActor && cActor::isScriptRunning(zone) && steps < 1000; ++steps)
      cActor::updateScript(zone);
  }

  ActorWorld world;
  cActor* player = nullptr;
  cActor* zone = nullptr;
};

TEST_F(SampleCutscene, TheSceneTravelsToTheWheelReadsTheNoteAndAsksForAKey) {
  runTo(1);
  EXPECT_TRUE(flag(ScriptFlag::kSkippable));
  EXPECT_TRUE(flag(ScriptFlag::kLetterbox));
  runTo(41);
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // The camera's left edge is 1110 - 400 = 710. Vertically it is the level's height less 480, so
  // 60.
  EXPECT_EQ(camera.cameraX, 1110 - 400);
  EXPECT_EQ(camera.cameraY, 540 - 480) << "the centre is clamped to the level";
  ASSERT_NE(player->targetSlots, nullptr);
  EXPECT_EQ((*player->targetSlots)[5], 2) << "the hero speaks texts 2 and 3";
  EXPECT_EQ((*player->targetSlots)[6], 3);

  // runTo stops early once kEnded is set, so this reaches the popup even if it opens before frame
  // 86.
  runTo(86);
  EXPECT_TRUE(flag(ScriptFlag::kEnded)) << "the note's popup holds the scene";
  EXPECT_EQ(statics<KSLibLoopStatics>().gameState, GameState::kPopup);
  EXPECT_EQ(statics<cGameHudStatics>().popupType, 9);
  EXPECT_GE(statics<cGameHudStatics>().popupLineCount, 1);
  // With kEnded still set, the next runTo would return without a step.
  closePopup();
  runTo(88);
  // Slot 0 holds the keys the prompt waits for, slot 1 its answer, which is 0 until the right key
  // comes in time.
  EXPECT_EQ((*zone->keyPrompt)[0], KeyBits::kFireMask);
  EXPECT_EQ((*zone->keyPrompt)[1], 0);
  EXPECT_TRUE(flag(ScriptFlag::kPromptText));
}

TEST_F(SampleCutscene, TheKeyPromptsAnswerPicksTheEnding) {
  // The right key leads to script 2; a wrong key and no key at all both lead to script 3.
  struct Case {
    int press;
    int script;
  } cases[] = {{KeyBits::kFire, 2}, {KeyBits::digit(3), 3}, {0, 3}};
  for (const Case& c : cases) {
    // The trace number joins both values: no key and script 3 give 300.
    SCOPED_TRACE(c.script * 100 + c.press);
    // Each case needs a fresh scene, so SetUp runs again and points player and zone at new actors.
    // The first case thus sets up twice, once by the framework and once here.
    SetUp();
    runTo(86);
    closePopup();
    runTo(100);
    // The key is down for a single script step while the prompt is open, then released before the
    // script runs on.
    press(c.press);
    cActor::updateScript(zone);
    press(0);
    runTo(127);
    EXPECT_EQ(zone->scriptId, cGame::findScriptIndex(c.script));
    runToTheEnd();
    EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr) << "the scene is over and its zone gone";
    EXPECT_FALSE(ActorWorld::listed(zone));
  }
}

TEST_F(SampleCutscene, TheBackKeySkipsTheWholeSceneAndItsFollowUp) {
  // Frame 10 lies well before the note and the key prompt, so the skip has to carry the script
  // past both.
  runTo(10);
  press(KeyBits::kRightSoftKey);
  cActor::updateScript(zone);
  press(0);
  EXPECT_TRUE(flag(ScriptFlag::kSkipRequested));
  runToTheEnd();
  EXPECT_EQ(statics<cGameActorStatics>().cutsceneActor, nullptr);
  const cGameHudStatics& hud = statics<cGameHudStatics>();
  EXPECT_EQ(hud.popupLine, hud.popupLineCount) << "the skipped popup counts as read";
}

// The same scene in the running game: the hero walks into the zone by the wheel.
class MillCutsceneInTheGame : public GameRun {
 protected:
  // Fire leaves the loaded level's start screen for gameplay. The hero is then put at the zone
  // instead of walking there, and the zone has to start its scene within 20 frames.
  void SetUp() override {
    GameRun::SetUp();
    bootToMainMenu();
    ASSERT_TRUE(loadLevel(kMill));
    press(kFire);
    ASSERT_EQ(state(), GameState::kGameplay);
    cActor* player = statics<cGameActorStatics>().player;
    ASSERT_NE(player, nullptr);
    player->x = 750;
    // fineX holds the position in 1/256 pixel, so 750 becomes 192000. It must agree with x, and
    // the rectangles are recomputed from the new place.
    player->fineX = 750 << 8;
    cActor::updateRects(player);
    ASSERT_TRUE(framesUntil([this] { return scene() && scene()->scriptFrame > 5; }, 20));
    zone = scene();
  }
  // Read afresh at each call, so it turns null when the scene ends, while the zone member keeps
  // the actor caught in SetUp.
  static cActor* scene() { return statics<cGameActorStatics>().cutsceneActor; }
  bool flag(int f) const { return zone->scriptFlags && (*zone->scriptFlags)[f]; }

  cActor* zone = nullptr;
};

TEST_F(MillCutsceneInTheGame, TheBackKeySkipsTheSceneAndItsEndingInOneFrame) {
  EXPECT_EQ(zone->id, 5);
  EXPECT_TRUE(flag(ScriptFlag::kLetterbox));
  press(kRightSoftKey);
  EXPECT_EQ(scene(), nullptr) << "the scene and the ending it chose ran through";
  EXPECT_EQ(statics<cGameCameraStatics>().cameraTarget, statics<cGameActorStatics>().player);
  EXPECT_TRUE(framesUntil([this] { return state() == GameState::kGameplay; }, 3)) << "the skipped note closes";
}

TEST_F(MillCutsceneInTheGame, TheNoteThenTheKeyInTimeTakeTheFirstEnding) {
  ASSERT_TRUE(framesUntil([this] { return state() == GameState::kPopup; }, 120));
  EXPECT_EQ(statics<cGameHudStatics>().popupType, 9);
  // Here the game's own popup state closes the note on the key, which closePopup stands in for in
  // the tests above.
  press(kFire);
  ASSERT_EQ(state(), GameState::kGameplay);
  // The key must wait for an open prompt: the array exists and its answer is still 0.
  ASSERT_TRUE(framesUntil([this] { return zone->keyPrompt && (*zone->keyPrompt)[1] == 0; }, 10));
  press(kFire);
  EXPECT_EQ((*zone->keyPrompt)[1], 1);
  // The answer is noted at once, but the zone changes to script 2 later, so the test allows 60
  // frames for it.
  ASSERT_TRUE(framesUntil([this] { return zone->scriptId == cGame::findScriptIndex(2); }, 60));
  EXPECT_TRUE(framesUntil([] { return scene() == nullptr; }, 120));
}

}  // namespace
