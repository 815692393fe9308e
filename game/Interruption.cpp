// Losing and regaining the screen: the game is halted and its music remembered, and on return the
// player lands in the pause menu or back where the interruption found them.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "framework/KSLibPlayer.h"
#include "platform/MIDlet.h"
#include "runtime/classlib/System.h"

namespace {

KSLibLoopStatics& loopState() { return statics<KSLibLoopStatics>(); }

// A question left open by the interruption loses its selection, so a stray select does not
// answer it.
bool isQuestionOpen() {
  auto& menu = statics<cGameMenuStatics>();
  if (menu.menuId != 3) return false;
  for (int32_t prompt : {GameText::kQuitQuestion, GameText::kSoundQuestion, GameText::kRestartQuestion,
                         GameText::kEraseQuestion, GameText::kLeaveLevelQuestion})
    if (menu.menuPrompt == prompt) return true;
  return false;
}

constexpr int32_t kHaltedFlag = 0;     // script flags of the cut-scene actor
constexpr int32_t kLetterboxFlag = 6;

// The letterboxed cut-scene running in gameplay, or null.
cActor* letterboxedCutscene() {
  if (loopState().gameState != GameState::kGameplay) return nullptr;
  cActor* cutscene = statics<cGameActorStatics>().cutsceneActor;
  if (!cutscene || !cutscene->scriptFlags || cutscene->scriptFlags->length <= kLetterboxFlag) return nullptr;
  return (*cutscene->scriptFlags)[kLetterboxFlag] ? cutscene : nullptr;
}

void returnToState() {
  int32_t state = loopState().gameState;
  if (isQuestionOpen())
    statics<cGameMenuStatics>().menuSelection = -1;
  else if (cActor* cutscene = letterboxedCutscene())
    (*cutscene->scriptFlags)[kHaltedFlag] = 0;
  else if (state == GameState::kGameplay && cGame::canOpenPauseMenu())
    cGame::setGameState(GameState::kPauseMenu);
  else if (state == GameState::kPauseMenu)
    statics<cGameMenuStatics>().menuSelection = 0;
  else if (state == GameState::kPopup && statics<cGameHudStatics>().popupType == 8)
    cGame::setGameState(GameState::kPauseMenu);
}

void resumeMusic() {
  auto& sound = statics<cGameSoundStatics>();
  if (loopState().gameState == GameState::kPauseMenu) {
    // The pause menu's resume item restarts it.
    if (sound.musicToResume != -1) sound.currentMusic = sound.musicToResume;
  } else if (sound.musicToResume == 1) {
    cGame::playSound(1, 0);
  } else if (sound.musicToResume != -1) {
    cGame::playSound(sound.musicToResume, 1);
  }
}

}  // namespace

void cGame::onInterrupt() {
  auto& game = statics<cGameStatics>();
  if (game.interrupted) return;
  game.interrupted = true;
  if (cActor* cutscene = letterboxedCutscene()) (*cutscene->scriptFlags)[kHaltedFlag] = 1;
  auto& sound = statics<cGameSoundStatics>();
  // Whatever effect sounded last (every menu choice plays one), the music that played comes back.
  sound.musicToResume = isMusicPlaying() ? sound.musicChannelId : -1;
  pauseMusic();
}

void cGame::restoreAfterInterrupt() {
  auto& game = statics<cGameStatics>();
  if (!game.interrupted) return;
  game.interrupted = false;
  returnToState();
  resumeMusic();
  game.redraw = true;
}

void cGame::pauseGame() {
  onInterrupt();
  if (loopState().paused) return;
  loopState().paused = true;
  KSLibPlayer::stopAllSounds();
}

// The time spent paused is not frame time.
void cGame::resumeGame() {
  restoreAfterInterrupt();
  KSLibLoopStatics& s = loopState();
  if (!s.paused) return;
  int64_t now = java_lang_System::currentTimeMillis();
  s.frameStartTime = s.lastPaintTime = lastSleepTime = now;
  s.paused = false;
  if (s.display) s.display->setCurrent(this);
  if (!s.painting) javax_microedition_lcdui_Canvas::serviceRepaints();
  s.keysPressed = s.keysReleased = s.keysHeld = 0;
  s.framePressed = s.frameReleased = s.frameHeld = 0;
}

// The pause menu over the running picture of the game.
void cGame::updatePauseMenu() {
  paintGame(false);
  selectPalette(statics<cGameStatics>().font, 0);
  paintMenu(kScreenWidth / 2, 75);
  updateMenuSelection(statics<cGameMenuStatics>().menuItemCount);
  runMenuAction();
}

// The question over the still picture taken as the message opened.
void cGame::updateMessageOverGame() {
  paintGame(true);
  paintMenu(kScreenWidth / 2, 170);
  updateMenuSelection(statics<cGameMenuStatics>().menuItemCount);
  runMenuAction();
}
