// The state machine: what a change of state resets and starts, and the frames that end early.

#include <gtest/gtest.h>

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/KastrOMV2.h"
#include "platform/MIDlet.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

// The tests write gameState directly to pose the state the game comes from, which skips the
// effects of a real change. They then call setGameState, or paint a frame, for the step under
// test.
class GameStates : public GameRun {
 protected:
  KSLibLoopStatics& loop() { return statics<KSLibLoopStatics>(); }
  cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }
};

TEST_F(GameStates, AFrameInTheQuitStateEndsTheLoopWithoutRollingTheKeysOver) {
  bootToSoundQuestion();
  loop().gameState = GameState::kQuit;
  canvas()->keyPressed(kFire);
  frame();
  EXPECT_EQ(state(), -1);
  EXPECT_EQ(keys().keysPressed, 0);
  // The press is still pending: a frame that rolled the keys over would have moved this bit into
  // keysPressed.
  EXPECT_EQ(keys().keysPressedPending, 0x10000);
}

TEST_F(GameStates, GameplayAfterAnInterruptedFrozenSceneResumesTheFrozenScene) {
  bootToSoundQuestion();
  loop().gameState = GameState::kPauseMenu;
  // Poses a pause menu that was opened over a frozen scene. Asking for gameplay is then answered
  // with the state before the pause, while previousGameState still records the pause menu that was
  // left.
  statics<cGameStatics>().previousGameState = GameState::kFrozenScene;
  cGame::setGameState(GameState::kGameplay);
  EXPECT_EQ(state(), GameState::kFrozenScene);
  EXPECT_EQ(statics<cGameStatics>().previousGameState, GameState::kPauseMenu);
  EXPECT_TRUE(statics<cGameStatics>().actorsFrozen);
}

TEST_F(GameStates, PopupTypesDecideWhetherKeysStayAndActorsFreeze) {
  struct Case {
    int32_t popupType;
    bool keysKept, frozen;
  };
  bootToSoundQuestion();
  // Type 8 keeps the keys and lets actors move, type 9 drops the keys but still lets them move,
  // and types 0 and 10 drop the keys and freeze the actors.
  for (Case c : {Case{8, true, false}, Case{9, false, false}, Case{0, false, true}, Case{10, false, true}}) {
    SCOPED_TRACE(c.popupType);
    // Set again on each pass, because the case before left the state at the popup and may have
    // cleared the keys.
    loop().gameState = GameState::kGameplay;
    statics<cGameHudStatics>().popupType = c.popupType;
    keys().keysPressed = keys().keysHeld = 0x10000;
    cGame::setGameState(GameState::kPopup);
    EXPECT_EQ(keys().keysPressed != 0, c.keysKept);
    EXPECT_EQ(statics<cGameStatics>().actorsFrozen, c.frozen);
    // Holds for type 8 too: the request to keep keys doesn't outlast the change that used it.
    EXPECT_FALSE(statics<cGameStatics>().keepKeys);
  }
}

TEST_F(GameStates, EnteringPlayFromLevelLoadingStartsTheLevelsMusic) {
  bootToSoundQuestion();
  auto& level = statics<cGameLevelStatics>();
  auto& sound = statics<cGameSoundStatics>();
  level.level = 1;
  sound.currentMusic = 0;
  // Coming back from the pause menu must leave the music alone, so currentMusic stays 0. Only the
  // second change, out of level loading, picks entry 1 of levelMusic for level 1.
  loop().gameState = GameState::kPauseMenu;
  cGame::setGameState(GameState::kGameplay);
  EXPECT_EQ(sound.currentMusic, 0);
  loop().gameState = GameState::kLevelLoading;
  cGame::setGameState(GameState::kGameplay);
  EXPECT_EQ(sound.currentMusic, (*level.levelMusic)[1]);
}

TEST_F(GameStates, EveryChangeResetsTheStateCounters) {
  bootToSoundQuestion();
  auto& game = statics<cGameStatics>();
  // The counters and keys start out non-zero, so the zeros below can only come from the change of
  // state.
  game.stateStep = 5;
  loop().frameCounter = 40;
  keys().keysDown = 0x10;
  cGame::setGameState(GameState::kTitle);
  EXPECT_EQ(game.stateStep, 0);
  EXPECT_EQ(loop().frameCounter, 0);
  EXPECT_TRUE(game.redraw);
  EXPECT_EQ(keys().keysDown, 0);
  // The boot ended at the sound question and nothing changed the state since, so that is the one
  // recorded.
  EXPECT_EQ(game.previousGameState, GameState::kSoundQuestion);
}

TEST_F(GameStates, AnInterruptionHaltsALetterboxedCutSceneOnceAndTheReturnLetsItGoOn) {
  bootToSoundQuestion();
  loop().gameState = GameState::kGameplay;
  statics<cGameMenuStatics>().menuId = 0;  // no question open
  cActor* cutscene = newObject<cActor>();
  cutscene->scriptFlags = newBoolArray(10);
  (*cutscene->scriptFlags)[6] = 1;
  statics<cGameActorStatics>().cutsceneActor = cutscene;
  cGame::onInterrupt();
  // The interruption raises flag 0 of the scene's script. The test then clears it by hand, so a
  // second interruption that acted again would show as a 1.
  EXPECT_EQ((*cutscene->scriptFlags)[0], 1);
  (*cutscene->scriptFlags)[0] = 0;
  cGame::onInterrupt();  // a second interruption before the return changes nothing
  EXPECT_EQ((*cutscene->scriptFlags)[0], 0);
  (*cutscene->scriptFlags)[0] = 1;
  // Flag 0 was put back to 1 just above, as the first interruption left it, so the return has a
  // halt to lift.
  cGame::restoreAfterInterrupt();
  EXPECT_EQ((*cutscene->scriptFlags)[0], 0);
  EXPECT_FALSE(statics<cGameStatics>().interrupted);
  EXPECT_EQ(state(), GameState::kGameplay);
}

// A canvas whose width the test turns, counting the pause and resume handlers.
class TurnableGame : public cGame {
 public:
  using cGame::cGame;
  int getWidth() override { return width; }
  // Counts the call and then runs the real handler, so the game still pauses as it would without
  // the counter. resumeGame does the same.
  void pauseGame() override {
    ++pauses;
    cGame::pauseGame();
  }
  void resumeGame() override {
    ++resumes;
    cGame::resumeGame();
  }
  int width = 800, pauses = 0, resumes = 0;
};

TEST_F(GameStates, APortraitDisplayInterruptsOnceAndItsReturnPausesAndResumesOnce) {
  bootToSoundQuestion();
  auto* midlet = statics<KastrOMV2Statics>().midlet;
  // A second canvas takes the place of the one made at boot, so the frames below ask it for their
  // width. State and painting flag are set after it is made, whatever its construction left in
  // them.
  auto* turnable = newObject<TurnableGame>(midlet, javax_microedition_lcdui_Display::getDisplay(midlet));
  statics<KastrOMV2Statics>().canvas = turnable;
  loop().gameState = GameState::kSoundQuestion;
  loop().painting = false;
  auto& game = statics<cGameStatics>();

  // A width of 600 is taken as portrait, while the 800 it starts with is not.
  turnable->width = 600;
  frame();
  EXPECT_TRUE(game.interrupted);
  EXPECT_TRUE(game.portraitShown);
  const host::Frame& shown = host->frames().back();
  EXPECT_EQ(shown.at(5, 5), 0);  // black behind the text
  // Text 93, centred on (240, 400) of the portrait screen.
  bool text = false;
  // Looks through 40 rows of 480 pixels around the centre and stops at the first one that isn't
  // black. One lit pixel is enough, so the check doesn't depend on the wording or the font.
  for (int y = 380; y < 420 && !text; ++y)
    for (int x = 0; x < 480 && !text; ++x) text = shown.at(x, y) != 0;
  EXPECT_TRUE(text);
  // Cleared by hand while portraitShown stays set, so a further portrait frame that interrupted
  // again would be caught.
  game.interrupted = false;
  frame();
  EXPECT_FALSE(game.interrupted);  // only the first portrait frame interrupts
  EXPECT_EQ(turnable->pauses, 0);

  // Turning back takes a single frame, which must call both handlers once and leave the loop
  // running.
  turnable->width = 800;
  frame();
  EXPECT_EQ(turnable->pauses, 1);
  EXPECT_EQ(turnable->resumes, 1);
  EXPECT_FALSE(game.portraitShown);
  EXPECT_FALSE(loop().paused);
}

}  // namespace
