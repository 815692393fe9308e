// The popup state over the game: message boxes, and popups stepped chunk by chunk, by select, by
// a timer or by a hint's own key, and closed to where their type leads.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/String.h"

namespace {

constexpr int32_t kPageFrames = 48;  // a timed popup shows each chunk this long
constexpr int32_t kFirstTapFrame = 8;  // earlier taps still belong to what opened the popup

cGameHudStatics& hud() { return statics<cGameHudStatics>(); }
KSLibLoopStatics& loopState() { return statics<KSLibLoopStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }

bool isMessageBox(int32_t type) { return type == 0 || type == 4 || type == 5 || type == 7; }

// The game under the popup: a timed popup runs over the gameplay frame, and the frame that
// opened a popup from the gameplay has already painted it.
void paintBackground(int32_t type) {
  javax_microedition_lcdui_Graphics* g = graphics();
  g->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  if (type == 7) {
    g->setColor(0);
    g->fillRect(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  } else if (type != 8) {
    bool openedByPlay =
        statics<cGameStatics>().previousGameState == GameState::kGameplay && loopState().frameCounter == 0;
    if (!openedByPlay) cGame::paintGame(false);
  }
}

// A single message: select goes on by the type.
void updateMessageBox(int32_t type) {
  cGameHudStatics& h = hud();
  h.popupY = type == 4 || type == 5 ? 60 : 240;
  cGame::paintPopupBox(0, h.popupY);
  cGame::drawTextPageAt(statics<cGameStatics>().font, 0, static_cast<String*>((*h.popupLines)[0]), 400,
                        h.popupY + (type == 4 || type == 5 ? 120 : 30), cGame::kScreenWidth, cGame::kScreenHeight, 0,
                        Anchor::kHCenter | Anchor::kVCenter);
  if (!cGame::isKeyPressed(KeyBits::kSelectMask)) return;
  cGame::setGameState(type == 7 ? GameState::kMainMenu : type == 5 ? GameState::kLevelResults : GameState::kGameplay);
}

// Once every chunk is shown the popup closes to where its type leads.
void closePopup(int32_t type) {
  switch (type) {
    case 1:
      if (statics<cGameLevelStatics>().level == 9) {
        statics<cGameLevelStatics>().level = 0;
        cGame::unloadLevel();
        cGame::setGameState(GameState::kMainMenu);
      } else {
        cGame::setGameState(GameState::kGameplay);
      }
      break;
    case 3:
      cGame::setGameState(statics<cGameLevelStatics>().level == 8 ? GameState::kEnding : GameState::kLevelResults);
      break;
    case 8:
      statics<cGameStatics>().keepKeys = true;
      cGame::setGameState(GameState::kGameplay);
      break;
    case 9: {
      cActor* cutscene = statics<cGameActorStatics>().cutsceneActor;
      if (cutscene && cutscene->scriptFlags && cutscene->scriptFlags->length > 0) (*cutscene->scriptFlags)[0] = 0;
      cGame::setGameState(GameState::kGameplay);
      break;
    }
    default: cGame::setGameState(GameState::kGameplay); break;
  }
}

void updateChunkedPopup(int32_t type) {
  cGameHudStatics& h = hud();
  cGame::paintPopup();
  bool silent = type == 8 || type == 10;
  cGame::paintSoftKeys(silent ? nullptr : cGame::getText(0, GameText::kSoftKeyOk), nullptr);
  bool advance;
  if (type == 10) {
    advance = cGame::isKeyPressed(h.popupWaitKey);
    if (advance) statics<cGameStatics>().keepKeys = true;
  } else if (type == 8) {
    advance = --h.popupPageTimer <= 0;
  } else {
    advance = cGame::isKeyPressed(KeyBits::kSelectMask);
  }
  if (advance) {
    h.popupPageTimer = kPageFrames;
    if (h.popupLine < h.popupLineCount) ++h.popupLine;
  }
  if (h.popupLine == h.popupLineCount) closePopup(type);
}

}  // namespace

void cGame::updatePopup() {
  int32_t type = hud().popupType;
  paintBackground(type);
  if (isTapOutsideSoftKeys() && type != 8 && loopState().frameCounter >= kFirstTapFrame) pressSelectByTouch();
  if (isMessageBox(type))
    updateMessageBox(type);
  else
    updateChunkedPopup(type);
}
