// The menu model: six fixed menus of MenuAction ids, one open at a time, some items hidden by the
// saved progress, and a stack that lets a question return to the menu it came from.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/Promotion.h"
#include "game/SaveRecord.h"
#include "runtime/Array.h"

namespace {

cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
ByteArray* saveRecord() { return statics<cGameActorStatics>().saveRecord; }
bool gameFinished() { return (*saveRecord())[SaveRecord::kGameFinished] != 0; }

IntArray* menuItems(int32_t menuId) { return static_cast<IntArray*>((*menu().menus)[menuId]); }

// The cursor (1) and its two companions (0, 2) start their animations again.
void restartCursor() {
  for (int32_t i : {1, 0, 2})
    if (cActor* actor = cGame::interfaceActor(i)) cActor::restartAnim(actor);
  menu().menuCursorState = 0;
}

// The height of a question text wrapped to the menu box.
int32_t promptHeight(int32_t textId) {
  Brevix* font = statics<cGameStatics>().textFont;
  if (!font) return 0;
  ShortArray* lines = font->wrapText(cGame::getText(0, textId), 314);
  int32_t n = lines ? (*lines)[0] : 0;
  return n * font->lineHeight + (n - 1) * font->lineSpacing;
}

void layOutQuestion() {
  cGameMenuStatics& m = menu();
  m.menuTitle = -1;
  if (m.menuPrompt != -1) m.menuPromptHeight = promptHeight(m.menuPrompt) + 30;
  if (m.menuPrompt2 != -1) m.menuPromptHeight += promptHeight(m.menuPrompt2) + 15;
}

// Title, hidden items and kind of each menu.
void configureMenu(int32_t menuId, int32_t& count) {
  cGameMenuStatics& m = menu();
  m.menuKind = 0;
  switch (menuId) {
    case 0:
      m.menuTitle = GameText::kMainMenu;
      if (!cGame::hasProgress()) --count;
      if (!cGame::isPromotionAvailable()) --count;
      m.menuKind = 1;
      break;
    case 1: m.menuTitle = GameText::kPauseTitle; break;
    case 2:
      m.menuTitle = GameText::kDifficultyTitle;
      if (!gameFinished()) --count;
      break;
    case 3:
    case 5: layOutQuestion(); break;
    case 4:
      m.menuTitle = MenuAction::kOptions;
      if (statics<KSLibLoopStatics>().gameState == GameState::kPauseMenu)
        count -= 2;
      else if (!cGame::hasAnyProgress())
        --count;
      break;
    default: break;
  }
}

int32_t itemsHeight(int32_t menuId, int32_t count) {
  if (menuId == 1) return count * 48 - 2;
  if (menuId == 0 || menuId == 2) return count * 58 + 34;
  return count * 50 + 4;
}

}  // namespace

void cGame::openMenu(int32_t menuId) {
  cGameMenuStatics& m = menu();
  m.menuSelection = -1;
  m.menuId = menuId;
  int32_t count = menuItems(menuId)->length;
  m.menuPromptHeight = 0;
  restartCursor();
  configureMenu(menuId, count);
  m.menuItemCount = count;
  m.menuItemsHeight = itemsHeight(menuId, count) + m.menuPromptHeight;
  m.menuBoxHeight = m.menuItemsHeight + 55;
}

// The stack holds eight levels: a push beyond them is refused, a pop of an empty stack does
// nothing.
void cGame::pushMenu() {
  cGameMenuStatics& m = menu();
  if (m.menuStackDepth + 1 >= cGameMenuStatics::kMenuStackSize) return;
  ++m.menuStackDepth;
  (*m.menuStackStates)[m.menuStackDepth] = statics<KSLibLoopStatics>().gameState;
  (*m.menuStackMenus)[m.menuStackDepth] = m.menuId;
  (*m.menuStackSelections)[m.menuStackDepth] = m.menuSelection;
  m.menuSelection = -1;
}

void cGame::popMenu() {
  cGameMenuStatics& m = menu();
  if (m.menuStackDepth < 0) return;
  statics<KSLibLoopStatics>().gameState = (*m.menuStackStates)[m.menuStackDepth];
  openMenu((*m.menuStackMenus)[m.menuStackDepth]);
  m.menuSelection = (*m.menuStackSelections)[m.menuStackDepth];
  --m.menuStackDepth;
}

// The main menu hides continue without progress and the promotion item without promotion.
int32_t cGame::menuItemIndex(int32_t menuId, int32_t visibleIndex) {
  if (menuId != 0) return visibleIndex;
  int32_t i = visibleIndex;
  if (i >= 0 && !hasProgress()) ++i;
  if (i >= 3 && !isPromotionAvailable()) ++i;
  return i;
}

bool cGame::hasProgress() { return (*saveRecord())[SaveRecord::kLevelReached] > 0; }

bool cGame::hasAnyProgress() {
  return (*saveRecord())[SaveRecord::kLevelReached] >= 1 ||
         SaveRecord::readShort(saveRecord(), SaveRecord::kCollectibles) >= 1;
}

bool cGame::isPromotionAvailable() {
  if (!Promotion::offersEntries()) return false;
  (*menuItems(0))[3] = MenuAction::kPromotion;
  return true;
}

cActor* cGame::interfaceActor(int32_t i) {
  ObjectArray* actors = menu().interfaceActors;
  return actors ? static_cast<cActor*>((*actors)[i]) : nullptr;
}

bool cGame::isMainMenuShown() { return menu().menuKind == 1; }

void cGame::updateMenuSelection(int32_t itemCount) {
  if (itemCount <= 0) return;
  cGameMenuStatics& m = menu();
  if (isKeyPressed(KeyBits::kUpMask))
    m.menuSelection = (m.menuSelection + itemCount - 1) % itemCount;
  else if (isKeyPressed(KeyBits::kDownMask))
    m.menuSelection = (m.menuSelection + 1) % itemCount;
  else
    return;
  restartCursor();
  if (!isEffectPlaying()) playSound(25, 1);
}
