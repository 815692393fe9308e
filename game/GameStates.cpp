// The per-frame routine and the game-state machine: which handler runs in each state, and what
// every change of state resets and starts.

#include "actors/cActor.h"
#include "framework/Brevix.h"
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
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"

namespace {

KSLibLoopStatics& loopState() { return statics<KSLibLoopStatics>(); }

}  // namespace

cGame::cGame(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Display* display)
    : KSLib(kClassIndex, midlet, display) {
  statics<cGameStatics>().previousGameState = -1;
}

// A portrait display halts the game behind a black screen that asks to turn the device; its
// return to landscape runs the pause and resume handlers once. False: the frame ends here.
bool cGame::checkOrientation(cGame* canvas) {
  auto& game = statics<cGameStatics>();
  if (canvas->getWidth() == kScreenWidth) {
    if (game.portraitShown) {
      game.portraitShown = false;
      canvas->pauseGame();
      canvas->resumeGame();
    }
    return true;
  }
  if (!game.portraitShown) onInterrupt();
  game.portraitShown = true;
  --loopState().frameCounter;
  if (!game.textFont || !game.texts) return true;
  javax_microedition_lcdui_Graphics* g = game.frameGraphics;
  g->setClip(0, 0, kScreenHeight, kScreenWidth);
  g->setColor(0);
  g->fillRect(0, 0, kScreenHeight, kScreenWidth);
  drawTextPageAt(game.textFont, 2, getText(0, GameText::kTurnDevice), kScreenHeight / 2, kScreenWidth / 2,
                 kScreenHeight, kScreenWidth, 0, Anchor::kHCenter | Anchor::kVCenter);
  return false;
}

void cGame::runFrame(javax_microedition_lcdui_Graphics* g) {
  statics<cGameStatics>().frameGraphics = g;
  statics<cActorStatics>().frameGraphics = g;
  if (!checkOrientation(this)) return;
  detectDebugKeys();
  int32_t state = loopState().gameState;
  if (state == GameState::kQuit) {
    loopState().gameState = -1;
    return;
  }
  if (state == GameState::kBoot) {
    updateBoot();
    // A failed boot step is retried next frame; any other throwable ends the game.
    if (exceptionPending()) {
      catchException(ExceptionClass::kException);
      return;
    }
  } else {
    runStateHandler(state);
  }
  paintOverlays();
  rollOverPointer();
  updateDebugPanel();
  paintDebugPanel();
  rollOverKeys();
}

void cGame::runMenuFrame(int32_t top) {
  paintMenuBackground();
  paintMenu(kScreenWidth / 2, top);
  updateMenuSelection(statics<cGameMenuStatics>().menuItemCount);
  runMenuAction();
}

void cGame::runStateHandler(int32_t state) {
  switch (state) {
    case GameState::kCompletionMessage: updateCompletionMessage(); break;
    case GameState::kMainMenu: runMenuFrame(60); break;
    case GameState::kRecords: updateRecords(); break;
    case GameState::kHelp: updateHelp(); break;
    case GameState::kAbout: updateAbout(); break;
    case GameState::kLevelLoading: updateLevelLoading(); break;
    case GameState::kMessageOverGame:
    case GameState::kFailureMessage: updateMessageOverGame(); break;
    case GameState::kPauseMenu: updatePauseMenu(); break;
    case GameState::kLevelResults: updateLevelResults(); break;
    case GameState::kTitle: updateTitle(); break;
    case GameState::kLevelSelect: updateLevelSelect(); break;
    case GameState::kStoryIntro: updateStoryIntro(); break;
    case GameState::kEnding: updateEnding(); break;
    case GameState::kSoundQuestion: runSoundQuestion(); break;
    case GameState::kFadingText: updateFadingText(); break;
    case GameState::kMenuScreen: runMenuFrame(170); break;
    case GameState::kPromotion: runPromotion(); break;
    case GameState::kGameplay: case GameState::kPopup: runGameplayStates(state); break;
    case GameState::kFrozenScene: paintGame(false); break;
    default: break;
  }
}

// The answer to the sound question switches music and effects together, then the control-mode
// question follows. Until it is answered the question is a menu like any other.
void cGame::runSoundQuestion() {
  if (!isKeyPressed(KeyBits::kSelectMask)) {
    runMenuFrame(170);
    return;
  }
  auto& menu = statics<cGameMenuStatics>();
  auto& sound = statics<cGameSoundStatics>();
  if (menu.menuSelection == 0) {
    sound.musicOn = sound.soundOn = true;
    playSound(0, 1);
  } else if (menu.menuSelection == 1) {
    sound.musicOn = sound.soundOn = false;
  }
  menu.menuPrompt = GameText::kControlModeQuestion;
  openMenu(5);
  setGameState(GameState::kMenuScreen);
}

void cGame::runPromotion() {
  static constexpr struct {
    int32_t mask, code;
  } kPromotionKeys[] = {
      {KeyBits::kLeftMask, 23}, {KeyBits::kUpMask, 21},       {KeyBits::kDownMask, 32},
      {KeyBits::kRightMask, 24}, {KeyBits::kLeftSoftKey, 25}, {KeyBits::kFireMask, 25},
      {KeyBits::kRightSoftKey, 26},
  };
  int32_t code = 0;
  for (const auto& key : kPromotionKeys) {
    if (isKeyPressed(key.mask)) {
      code = key.code;
      break;
    }
  }
  if (Promotion::update(code)) setGameState(GameState::kMainMenu);
  Promotion::paint(statics<cGameStatics>().frameGraphics);
}

void cGame::setGameState(int32_t state) {
  auto& game = statics<cGameStatics>();
  auto& screens = statics<cGameScreenStatics>();
  screens.helpPageCount = 0;
  game.redraw = true;
  game.stateStep = 0;
  screens.textScrollPos = -1;
  screens.textScrollSpeed = 0;
  // Entry actions see the state being left as the current one.
  if (state == GameState::kGameplay && loopState().gameState != GameState::kLevelLoading &&
      game.previousGameState == GameState::kFrozenScene)
    state = GameState::kFrozenScene;
  enterState(state);

  int32_t popupType = statics<cGameHudStatics>().popupType;
  bool popup = state == GameState::kPopup;
  game.actorsFrozen = state == GameState::kMessageOverGame || state == GameState::kFailureMessage ||
                      state == GameState::kFrozen16 || state == GameState::kFrozenScene ||
                      (popup && popupType != 8 && popupType != 9);
  // A timed popup runs over the gameplay with its keys; a closing popup may ask for them too.
  if (popup && popupType == 8) game.keepKeys = true;

  game.previousGameState = loopState().gameState;
  loopState().frameCounter = 0;
  loopState().gameState = state;
  if (!game.keepKeys) resetKeys();
  game.keepKeys = false;
}

// The question over the frozen game: restart from the checkpoint, after a failure with its reason.
void cGame::enterMessageOverGame(int32_t state) {
  auto& hud = statics<cGameHudStatics>();
  auto& menu = statics<cGameMenuStatics>();
  // The still picture the message is drawn over.
  if (hud.miniGameActive) hud.miniGamePhase = 0;
  else paintGame(true);
  statics<cGameActorStatics>().countdownActor = nullptr;
  if (state == GameState::kFailureMessage) menu.menuPrompt2 = GameText::kFailureReason + hud.failureReason;
  menu.menuPrompt = GameText::kRestartQuestion;
  openMenu(3);
  menu.menuTitle = GameText::kMessageTitle;
  if (statics<cGameSoundStatics>().musicOn) stopMusic();
  playSound(7, 1);
}

// The pause menu opens on the slot of the player's current item.
void cGame::enterPauseMenu() {
  auto& hud = statics<cGameHudStatics>();
  int32_t item = statics<cOmbristStatics>().currentItem;
  hud.selectedItemSlot = 0;
  for (int32_t i = 0; i < hud.itemSlotCount && i < hud.itemSlots->length; ++i)
    if ((*hud.itemSlots)[i] == item) hud.selectedItemSlot = i;
  auto* player = static_cast<cOmbrist*>(statics<cGameActorStatics>().player);
  if (player) cOmbrist::selectItem(player, (*hud.itemSlots)[hud.selectedItemSlot]);
  int32_t current = loopState().gameState;
  if (current == GameState::kGameplay || current == GameState::kPopup) paintGame(true);
  hud.itemBlinkTimer = 0;
  openMenu(1);
  statics<cGameMenuStatics>().menuTitle = GameText::kPauseTitle;
  hud.fadeOut = hud.fadeIn = false;
  if (!isMusicPlaying()) statics<cGameSoundStatics>().currentMusic = -1;
  pauseMusic();
}

// The entry action of the new state; the state being left is still KSLib's current one.
void cGame::enterState(int32_t state) {
  auto& sound = statics<cGameSoundStatics>();
  int32_t current = loopState().gameState;
  switch (state) {
    case GameState::kGameplay:
    case GameState::kPopup:
      if (current == GameState::kLevelLoading) {
        auto& level = statics<cGameLevelStatics>();
        int32_t music = (*level.levelMusic)[level.level];
        if (music != -1) playSound(music, 1);
      }
      break;
    case GameState::kPromotion:
      stopMusic();
      break;
    case GameState::kLevelLoading: {
      if (sound.musicOn) stopMusic();
      statics<cGameStatics>().playFrames = 0;
      auto& actors = statics<cGameActorStatics>();
      for (int32_t i = 0; i < actors.stats->length; ++i) (*actors.stats)[i] = 0;
      actors.collectibleCount = 0;
      break;
    }
    case GameState::kMainMenu:
      reloadMenuSprites();
      openMenu(0);
      statics<cGameScreenStatics>().fadingTextShown = false;
      switch (current) {
        case GameState::kMainMenu: case GameState::kRecords: case GameState::kHelp:
        case GameState::kAbout: case GameState::kTitle: case GameState::kStoryIntro:
          break;
        case GameState::kLevelSelect:
          statics<cGameScreenStatics>().levelSelectChoice = -1;
          break;
        default:
          if (sound.musicOn) stopMusic();
          playSound(0, 1);
          break;
      }
      break;
    case GameState::kMessageOverGame:
    case GameState::kFailureMessage: enterMessageOverGame(state); break;
    case GameState::kPauseMenu: enterPauseMenu(); break;
    case GameState::kLevelResults: {
      auto& menu = statics<cGameMenuStatics>();
      menu.menuBoxHeight = 55;
      loopState().frameCounter = 0;
      menu.menuItemsHeight = 0;
      if (sound.musicOn) stopMusic();
      playSound(6, 1);
      break;
    }
    case GameState::kAbout:
      completeAboutText();
      statics<cGameScreenStatics>().textScrollPos = statics<cGameScreenStatics>().fadingTextShown ? 480 : 60;
      break;
    case GameState::kHelp: layOutHelpPages(); break;
    case GameState::kStoryIntro: {
      Brevix* font = statics<cGameStatics>().textFont;
      statics<cGameScreenStatics>().storyText = font ? font->wrapTextToString(getText(0, GameText::kStory), 790) : nullptr;
      break;
    }
    case GameState::kSoundQuestion: {
      auto& menu = statics<cGameMenuStatics>();
      menu.menuPrompt = GameText::kSoundQuestion;
      openMenu(3);
      menu.menuTitle = GameText::kSoundQuestionTitle;
      menu.menuSelection = -1;
      break;
    }
    default:
      break;
  }
}
