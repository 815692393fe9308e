// What the menu items do, run one cursor animation after the select key confirms them.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/Promotion.h"
#include "game/SaveRecord.h"
#include "runtime/Array.h"

namespace {

// Turns key presses in an open menu into actions and changes of the game state. runMenuAction
// tries the back key first, then waits for the cursor's confirm animation, and then either takes
// the selection as a difficulty or looks up the item's action id for runAction. Actions that need
// a yes or no go through openQuestion, which pushes the current menu and leaves the question's
// text id in menuPrompt; answerYes reads that id to learn what was asked. The handlers share the
// save record, a byte array whose fields they change before calling saveGame.
constexpr int32_t kStartMaxLife = 40;

cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
ByteArray* save() { return actors().saveRecord; }
int32_t saveByte(int32_t offset) { return (*save())[offset]; }
bool gameFinished() { return saveByte(SaveRecord::kGameFinished) != 0; }
KSLibLoopStatics& loopState() { return statics<KSLibLoopStatics>(); }

// A saved level indexes the nine-entry level tables: anything else reads as the first level.
int32_t savedLevel() {
  int32_t level = saveByte(SaveRecord::kLevelReached);
  return level >= 0 && level < cGameLevelStatics::kLevelCount ? level : 0;
}

// A saved difficulty indexes three-entry tables; the hardest needs a finished game.
int32_t savedDifficulty() {
  // A stored 2 in an unfinished game loads as 0, and so do 3 and -1, while 1 comes back unchanged.
  int32_t d = saveByte(SaveRecord::kDifficulty);
  return d < 0 || d > 2 || (d == 2 && !gameFinished()) ? 0 : d;
}

// A zero byte counts as no saved life and gives 40; a stored 60 gives 60.
int32_t lifeOrStart(int32_t offset) {
  int32_t life = saveByte(offset);
  return life == 0 ? kStartMaxLife : life;
}

// The current menu is pushed first so that the popMenu of the answer handlers has a menu to return
// to. Title and selection are written after openMenu, so these values stand whatever openMenu puts
// there. A selection of -1 leaves no answer selected until confirmed turns it into 0 at the select
// press.
void openQuestion(int32_t prompt, int32_t title, int32_t selection) {
  cGame::pushMenu();
  menu().menuPrompt = prompt;
  cGame::openMenu(3);
  menu().menuTitle = title;
  menu().menuSelection = selection;
}

// Does not push the current menu. runAction pushes it before the call, while eraseProgress calls
// this after its popMenu has already closed the question.
void openOptions() {
  cGame::openMenu(4);
  menu().menuTitle = MenuAction::kOptions;
}

// Menu 2 holds no action ids for runMenuAction to look up: the selected position itself becomes
// the difficulty in chooseDifficulty.
void openDifficulty() {
  cGame::openMenu(2);
  menu().menuTitle = GameText::kDifficultyTitle;
}

// Gives a fresh game the values that continueGame reads from the save record instead.
void resetLevelStart() {
  cGameActorStatics& a = actors();
  a.levelStartMaxLife = a.levelStartMaxLifeBase = kStartMaxLife;
  a.levelStartCarry = 0;
}

void newGame() {
  // With progress present nothing is reset yet. The question opens, and eraseProgress does the
  // resetting if the answer is yes, going on to the difficulty menu as the path below does.
  if (cGame::hasAnyProgress()) {
    openQuestion(GameText::kEraseQuestion, MenuAction::kEraseProgress, 1);
    return;
  }
  statics<cGameLevelStatics>().level = 0;
  actors().collectibleCount = actors().levelStartCollectibles = 0;
  // The collectible count takes a short in the record, the level a single byte. Both are set
  // before saveGame runs.
  SaveRecord::writeShort(save(), SaveRecord::kCollectibles, 0);
  (*save())[SaveRecord::kLevelReached] = 0;
  cGame::saveGame(true);
  resetLevelStart();
  openDifficulty();
}

void continueGame() {
  cGameActorStatics& a = actors();
  statics<cGameLevelStatics>().level = savedLevel();
  a.levelStartMaxLife = static_cast<int8_t>(lifeOrStart(SaveRecord::kNextMaxLife));
  a.levelStartMaxLifeBase = static_cast<int8_t>(lifeOrStart(SaveRecord::kNextMaxLifeBase));
  a.levelStartCarry = SaveRecord::readShort(save(), SaveRecord::kNextCarry);
  a.difficulty = savedDifficulty();
  // The level-start copy gets the same count because restartFromCheckpoint falls back to it.
  a.collectibleCount = a.levelStartCollectibles = SaveRecord::readShort(save(), SaveRecord::kCollectibles);
  cGame::setGameState(GameState::kLevelLoading);
}

void levelSelect() {
  menu().menuSelection = 0;
  bool all = statics<cGameDebugStatics>().allLevelsOpen || gameFinished();
  // This is a count and savedLevel is an index, hence the added 1: a saved level of 3 opens four
  // levels, 0 to 3.
  statics<cGameScreenStatics>().levelSelectCount = all ? cGameLevelStatics::kLevelCount : savedLevel() + 1;
  cGame::setGameState(GameState::kLevelSelect);
}

void eraseProgress() {
  // Popping comes first because the test of menuId at the end needs the menu that lay under the
  // question.
  cGame::popMenu();
  cGameActorStatics& a = actors();
  statics<cGameLevelStatics>().level = 0;
  a.collectibleCount = a.levelStartCollectibles = 0;
  a.maxLife = kStartMaxLife;
  (*save())[SaveRecord::kNextMaxLife] = kStartMaxLife;
  (*save())[SaveRecord::kNextMaxLife + 1] = 0;
  SaveRecord::writeShort(save(), SaveRecord::kMaxLife, a.maxLife);
  SaveRecord::writeShort(save(), SaveRecord::kCollectibles, a.collectibleCount);
  (*save())[SaveRecord::kLevelReached] = 0;
  cGame::saveGame(true);
  resetLevelStart();
  // The count is set here by hand, since levelSelect works it out only when that screen is opened.
  statics<cGameScreenStatics>().levelSelectCount = 1;
  // The question came from the options or from new game in the main menu.
  if (menu().menuId != 0)
    openOptions();
  else
    openDifficulty();
}

// Tells the answer handlers whether the question is a message over a halted game. There,
// restartFromCheckpoint and answerNo clear menuPrompt2 and skip popMenu; elsewhere they pop the
// menu that openQuestion pushed.
bool overFrozenGame() {
  int32_t state = loopState().gameState;
  return state == GameState::kMessageOverGame || state == GameState::kFailureMessage;
}

void restartFromCheckpoint() {
  statics<cGameSoundStatics>().musicToResume = 0;
  if (overFrozenGame()) {
    menu().menuPrompt2 = -1;
    cGame::restartLevel(true);
    // No popMenu runs on this path, so menuId is set back to 0 directly.
    menu().menuId = 0;
    return;
  }
  cGame::popMenu();
  cGame::restartLevel(false);
  // Collectibles picked up since the level began are given back: with 12 at the start and 17 now,
  // the count returns to 12.
  actors().collectibleCount = actors().levelStartCollectibles;
}

void leaveLevel() {
  cGame::popMenu();
  cGame::unloadLevel();
  cGame::setGameState(GameState::kMainMenu);
}

// Relies on menuPrompt still holding the id of the open question, so the handlers pop the menu
// only after this switch has read it. An id without a case does nothing and leaves the question
// open.
void answerYes() {
  switch (menu().menuPrompt) {
    case GameText::kQuitQuestion:
      cGame::popMenu();
      loopState().gameState = GameState::kQuit;
      break;
    case GameText::kRestartQuestion: restartFromCheckpoint(); break;
    case GameText::kEraseQuestion: eraseProgress(); break;
    case GameText::kLeaveLevelQuestion: leaveLevel(); break;
    default: break;
  }
}

void answerNo() {
  // Over a halted game there is no menu to go back to, so a no unloads the level and ends in the
  // main menu.
  if (overFrozenGame()) {
    menu().menuPrompt2 = -1;
    cGame::unloadLevel();
    cGame::setGameState(GameState::kMainMenu);
    return;
  }
  cGame::popMenu();
  int32_t state = loopState().gameState;
  if (state == GameState::kMainMenu || state == GameState::kPauseMenu)
    menu().menuSelection = 0;
  else
    loopState().frameCounter = 0;
}

// Opening the page also records the visit, which ends the blinking marker painted beside the
// promotion items.
void openPromotion() {
  Promotion::enter(cGame::getText(0, GameText::kLoading), 0);
  cGame::setGameState(GameState::kPromotion);
  cGame::markPromotionVisited();
}

void toggleMusic() {
  auto& sound = statics<cGameSoundStatics>();
  sound.musicOn = !sound.musicOn;
  loopState().frameCounter = 0;
  if (!sound.musicOn) {
    cGame::stopMusic();
    // -1 stands for no music. resumeMusic tests for it, so leaving the pause menu does not start
    // the level's music again after the player switched it off.
    sound.currentMusic = -1;
  } else {
    cGame::playSound(sound.soundOn ? 15 : 6, 1);
  }
}

void toggleSound() {
  auto& sound = statics<cGameSoundStatics>();
  sound.soundOn = !sound.soundOn;
  if (sound.soundOn) cGame::playSound(15, 1);
}

void cycleDifficulty() {
  cGameActorStatics& a = actors();
  a.difficulty = (a.difficulty + 1) % 3;
  // The cycle runs 0, 1, 2, 0 in a finished game and 0, 1, 0 before that. savedDifficulty applies
  // the same rule, so the value stored here survives loading.
  if (a.difficulty == 2 && !gameFinished()) a.difficulty = 0;
  (*save())[SaveRecord::kDifficulty] = static_cast<int8_t>(a.difficulty);
  cGame::saveGame(true);
}

// Changes the live setting and the record's byte together but does not call saveGame itself.
void setControlMode(int32_t mode) {
  statics<cGameKeyStatics>().touchControlMode = mode;
  (*save())[SaveRecord::kControlMode] = static_cast<int8_t>(mode);
}

// A cut-scene halted by the pause goes on.
void releaseCutscene() {
  cActor* cutscene = actors().cutsceneActor;
  // The tests run in this order because each one guards the next: no actor, no flag array or an
  // empty array means there is nothing to release.
  if (cutscene && cutscene->scriptFlags && cutscene->scriptFlags->length > 0) (*cutscene->scriptFlags)[0] = 0;
}

// The music the pause menu stopped.
void resumeMusic() {
  int32_t music = statics<cGameSoundStatics>().currentMusic;
  auto& level = statics<cGameLevelStatics>();
  // Tracks 1 and 9 come back as themselves. Any other track except -1 is replaced by the current
  // level's entry, so with currentMusic 4 and a level entry of 7, track 7 plays; a level entry of
  // -1 stays silent.
  if (music == 1 || music == 9)
    cGame::playSound(music, 1);
  else if (music != -1 && (*level.levelMusic)[level.level] != -1)
    cGame::playSound((*level.levelMusic)[level.level], 1);
}

// Back to the game, or to the timed popup the pause came from, with its music.
void resume() {
  releaseCutscene();
  if (statics<cGameStatics>().previousGameState == GameState::kPopup) {
    cGame::setGameState(GameState::kPopup);
    // The popup's page timer starts again at 48, whatever was left of it at the pause.
    statics<cGameHudStatics>().popupPageTimer = 48;
  } else {
    cGame::setGameState(GameState::kGameplay);
  }
  resumeMusic();
  statics<cGameStatics>().backgroundDirty = true;
}

void runAction(int32_t action) {
  switch (action) {
    case MenuAction::kLeaveLevel: openQuestion(GameText::kLeaveLevelQuestion, GameText::kMainMenu, 1); break;
    case MenuAction::kResume: resume(); break;
    case MenuAction::kRestart: openQuestion(GameText::kRestartQuestion, MenuAction::kRestart, -1); break;
    case MenuAction::kNewGame: newGame(); break;
    case MenuAction::kContinue: continueGame(); break;
    case MenuAction::kLevelSelect: levelSelect(); break;
    case MenuAction::kOptions:
      cGame::pushMenu();
      openOptions();
      break;
    case MenuAction::kRecords:
      cGame::setGameState(GameState::kRecords);
      menu().menuSelection = 0;
      break;
    case MenuAction::kHelp:
      menu().menuSelection = 0;
      cGame::setGameState(GameState::kHelp);
      break;
    case MenuAction::kAbout: cGame::setGameState(GameState::kAbout); break;
    case MenuAction::kQuit: openQuestion(GameText::kQuitQuestion, MenuAction::kQuit, -1); break;
    case MenuAction::kYes: answerYes(); break;
    case MenuAction::kNo: answerNo(); break;
    // These ids share one page. The painting code tests them as a range from kPromotion to
    // kPromotionLast, so a new id has to fit both places.
    case MenuAction::kPromotion:
    case MenuAction::kPromotion + 1:
    case MenuAction::kPromotionLast: openPromotion(); break;
    case MenuAction::kMusic: toggleMusic(); break;
    case MenuAction::kSound: toggleSound(); break;
    case MenuAction::kEraseProgress:
      openQuestion(GameText::kEraseQuestion, MenuAction::kEraseProgress, 1);
      break;
    case MenuAction::kDifficulty: cycleDifficulty(); break;
    case MenuAction::kPromotionLink:
      Promotion::openDirectLink();
      cGame::setGameState(GameState::kPromotion);
      break;
    // The mode is 0 or 1, so subtracting it from 1 swaps the two. The two cases below set a fixed
    // mode and go on to the title instead.
    case MenuAction::kControlMode: setControlMode(1 - statics<cGameKeyStatics>().touchControlMode); break;
    case MenuAction::kControlPad:
    case MenuAction::kControlZones:
      setControlMode(action == MenuAction::kControlPad ? 1 : 0);
      cGame::setGameState(GameState::kTitle);
      break;
    default: break;
  }
}

void chooseDifficulty() {
  actors().difficulty = menu().menuSelection;
  // runMenuAction returns before its own playSound for menu 2, so the confirm sound is played
  // here.
  cGame::playSound(26, 1);
  SaveRecord::writeShort(save(), SaveRecord::kCheckpointId, 0);
  cGame::setGameState(GameState::kStoryIntro);
}

// Over the pause menu the music stops as the pause stopped it, so the level's goes on from its place.
void leaveOptionsMusic() {
  if (loopState().gameState == GameState::kPauseMenu)
    cGame::pauseMusic();
  else
    cGame::stopMusic();
}

void goBack() {
  statics<cGameStatics>().redraw = true;
  // Only menus 1, 2 and 4 react to the back key. The others, such as the questions in menu 3, stay
  // open until an item is chosen.
  switch (menu().menuId) {
    case 1:
      releaseCutscene();
      cGame::setGameState(GameState::kGameplay);
      resumeMusic();  // back leaves the pause menu as resume does
      break;
    case 2: cGame::setGameState(GameState::kMainMenu); break;
    case 4:
      // Track 0 keeps playing when the options close.
      if (statics<cGameSoundStatics>().currentMusic != 0) leaveOptionsMusic();
      cGame::popMenu();
      menu().menuSelection = -1;
      break;
    default: break;
  }
}

// Select starts the cursor's confirm animation; the action runs once it is over.
bool confirmed() {
  cGameMenuStatics& m = menu();
  bool select = cGame::isKeyPressed(KeyBits::kSelectMask);
  // The selection has to be a real position before runMenuAction uses it to look up an action.
  if (select && m.menuSelection == -1) m.menuSelection = 0;
  cActor* cursor = cGame::interfaceActor(1);
  if (select && !m.menuConfirming) {
    m.menuConfirming = true;
    if (cursor) cActor::restartAnim(cursor);
    return false;
  }
  if (!m.menuConfirming) return false;
  // A second select press cuts the animation short, and a missing cursor actor counts as finished.
  // menuConfirming stays set until runMenuAction clears it, so the animation can end many calls
  // after the press.
  return select || !cursor || cActor::isAnimOver(cursor);
}

}  // namespace

void cGame::runMenuAction() {
  cGameMenuStatics& m = menu();
  if (m.titleFading) return;
  if (isKeyPressed(KeyBits::kBackMask)) {
    goBack();
    return;
  }
  if (!confirmed()) return;
  // Cleared before the action runs; otherwise the next menu would take the flag as a confirmation
  // of its own first item.
  m.menuConfirming = false;
  statics<cGameStatics>().redraw = true;
  if (m.menuId == 2) {
    chooseDifficulty();
    return;
  }
  // The visible position and the place in the menu's list can differ, so menuItemIndex translates
  // one into the other. paintItem uses the same lookup, which keeps the painted label and the
  // action run here in step.
  int32_t action = (*static_cast<IntArray*>((*m.menus)[m.menuId]))[menuItemIndex(m.menuId, m.menuSelection)];
  // The two switches play or stop sounds themselves, so they get no confirm sound.
  if (action != MenuAction::kMusic && action != MenuAction::kSound) playSound(26, 1);
  runAction(action);
}

void cGame::markPromotionVisited() {
  cGameActorStatics& a = actors();
  // The early return limits the write and the save to the first visit.
  if (a.promotionVisited) return;
  a.promotionVisited = true;
  (*a.saveRecord)[SaveRecord::kPromotionVisited] = 1;
  saveGame(true);
}
