// Painting the open menu: the framed box, its title and question texts, the items with their
// icons and cursor, the soft-key labels and the menus' backdrop with its falling decoration.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameSoundStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/Random.h"

namespace {

// Paints the open menu from top to bottom and handles touches on the way. paintMenu settles the
// top edge, draws box and title, and passes a y down through the question texts to the items,
// ending with the soft-key labels. Items and soft keys test the pointer where they are painted and
// turn a tap into a key press. Painting also moves state on: the cursor's animation, the scrolling
// of a long label and the falling decoration advance with each paint that reaches them. The
// backdrop is painted separately, and only while the redraw flag is set.
constexpr int32_t kItemFrame = 3;       // frames of interface sprite 2
constexpr int32_t kTitleBarFrame = 0;
constexpr int32_t kTitleIconFrame = 1;
constexpr int32_t kMenuBorder = 0x8FFFFFFF;
constexpr int32_t kMenuGrey = 0x8F8F8F;
constexpr int32_t kMenuWidth = 322;
constexpr int32_t kWideMenuWidth = 620;
constexpr int32_t kShortLabelWidth = 244;
constexpr int32_t kLabelInset = 76;

cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
cGameStatics& game() { return statics<cGameStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return game().frameGraphics; }
int32_t gameState() { return statics<KSLibLoopStatics>().gameState; }
int32_t frameCounter() { return statics<KSLibLoopStatics>().frameCounter; }
Brevix* elements() { return cGame::interfaceSprite(2); }

// Without the interface sprite nothing is drawn, so callers need no check of their own.
void paintElement(int32_t frame, int32_t x, int32_t y, int32_t flags = 0) {
  if (Brevix* sprite = elements()) sprite->paintFrame(graphics(), frame, x, y, flags, 0, 0);
}

void clipToScreen() { graphics()->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight); }

int32_t textWidth(Brevix* font, String* text) {
  if (!font || !text) return 0;
  // measureString leaves its result in a shared static, so the width must be read before another
  // text is measured.
  font->measureString(text, nullptr);
  return statics<BrevixStatics>().textWidth;
}

// The row step and the first row's offset below go by the same groups of menus and have to be
// changed together. Menu 1 with its top at 170 has rows at 211, 259 and 307.
int32_t itemStep(int32_t menuId) { return menuId == 1 ? 48 : menuId == 0 || menuId == 2 ? 58 : 50; }
int32_t itemsTop(int32_t menuId, int32_t top) { return top + (menuId == 1 ? 41 : menuId == 0 || menuId == 2 ? 69 : 49); }

// The caller's top counts only when neither the options menu nor one of the titles below fixes the
// height. paintMenu uses the result for the box, the title and the items alike.
int32_t menuTop(int32_t top) {
  const cGameMenuStatics& m = menu();
  if (m.menuId == 4) return 90;
  switch (m.menuTitle) {
    case MenuAction::kQuit: case GameText::kDifficultyTitle: case MenuAction::kEraseProgress: case MenuAction::kRestart:
      return 170;
    case GameText::kMainMenu: return gameState() == GameState::kPauseMenu ? 170 : top;
    default: return top;
  }
}

void paintTitle(int32_t centreX, int32_t top) {
  const cGameMenuStatics& m = menu();
  Brevix* font = game().font;
  if (m.menuTitle == -1 || !font) return;
  String* title = cGame::getText(0, m.menuTitle);
  cGame::selectPalette(font, 0);
  font->drawString(graphics(), title, centreX + 5, top + 6, Anchor::kTop | Anchor::kHCenter, false);
  // The icon's place follows the measured title. A title 100 wide around centre 400 covers 355 to
  // 455, which puts the icon at 335, 20 left of the text.
  paintElement(kTitleIconFrame, centreX - textWidth(font, title) / 2 - 15, top + 6);
}

// One question text of menus 3 and 5; answers the y below it.
int32_t paintQuestion(int32_t textId, int32_t centreX, int32_t y) {
  Brevix* font = game().textFont;
  // A missing text takes no space: y comes back unchanged and what follows moves up.
  if (textId == -1 || !font) return y;
  String* text = cGame::getText(0, textId);
  ShortArray* lines = font->wrapText(text, 322);
  if (!lines) return y;
  // Element 0 of the wrapped result is the number of lines.
  int32_t count = (*lines)[0];
  cGame::selectPalette(font, 1);
  int32_t firstLine = (statics<cGameScreenStatics>().helpPage - 1) * 12;
  font->drawTextPage(graphics(), text, lines, centreX, y + 15, firstLine, 12, Anchor::kTop | Anchor::kHCenter, -1);
  // Three lines in a font with lineHeight 20 end at y + 78: the 15 above the text plus 3 times 21.
  return y + 15 + count * (font->lineHeight + 1);
}

String* appended(String* label, String* state) {
  auto* text = newObject<StringBuffer>(16);
  // If the buffer cannot be created the label is shown without its state.
  if (!text) return label;
  text->append(label)->append(StringPool::get(StringPoolIndex::kStrMenuStateSeparator))->append(state);
  return text->toString();
}

// Element 0 of the array is the text id for off, element 1 the one for on.
String* onOffWord(IntArray* words, bool on) { return cGame::getText(0, (*words)[on ? 1 : 0]); }

// The label of an item, with the state of a switch after it.
String* itemLabel(int32_t action) {
  String* label = cGame::getText(0, action);
  const auto& sound = statics<cGameSoundStatics>();
  switch (action) {
    case MenuAction::kMusic: return appended(label, onOffWord(menu().softKeyTexts, sound.musicOn));
    case MenuAction::kSound: return appended(label, onOffWord(menu().softKeyTexts2, sound.soundOn));
    case MenuAction::kDifficulty:
      // The difficulty names have consecutive text ids, so difficulty 2 is kDifficultyEasy + 2.
      return appended(label, cGame::getText(0, MenuAction::kDifficultyEasy + statics<cGameActorStatics>().difficulty));
    case MenuAction::kControlMode:
      return appended(label, cGame::getText(0, statics<cGameKeyStatics>().touchControlMode == 1
                                                   ? MenuAction::kControlPad
                                                   : MenuAction::kControlZones));
    default: return label;
  }
}

// An unselected label too wide for its slot is cut at a space near its start.
String* shortened(Brevix* font, String* label) {
  if (textWidth(font, label) <= kShortLabelWidth) return label;
  int32_t cut = -1;
  // Keeps the last space among the first ten characters: "Sound and music" has spaces at 5 and 9
  // and is cut to "Sound and" before the ellipsis. Without a space there, the first one further on
  // is used, and a label with no space at all is cut after ten characters.
  for (int32_t i = 0; i < label->length() && i < 10; ++i)
    if (label->charAt(i) == ' ') cut = i;
  if (cut < 0) cut = label->indexOf(' ', 0);
  if (cut < 0) cut = label->length() < 10 ? label->length() : 10;
  auto* text = newObject<StringBuffer>(16);
  if (!text) return label;
  text->append(label->substring(0, cut))->append(StringPool::get(StringPoolIndex::kStrEllipsis));
  return text->toString();
}

bool isPromotionItem(int32_t action) {
  return action >= MenuAction::kPromotion && action <= MenuAction::kPromotionLast;
}

// The selected and unselected pictures of an icon lie 9 frames apart. Menu 0 takes its frame from
// a table by list index, so an icon stays with its entry wherever that is shown; the other menus
// count by visible position. The last item of menu 1 uses 24 and 15, the frames position 6 would
// have, however many items there are.
int32_t iconFrame(int32_t menuId, int32_t item, int32_t listIndex, bool selected) {
  const cGameMenuStatics& m = menu();
  if (menuId == 0) return (*m.menuIcons)[listIndex] - (selected ? 0 : 9);
  if (menuId == 1 && item == m.menuItemCount - 1) return selected ? 24 : 15;
  return item + (selected ? 18 : 9);
}

void paintCursor(int32_t x, int32_t y) {
  cActor* cursor = cGame::interfaceActor(1);
  if (!cursor || menu().titleFading) return;
  cursor->x = x;
  cursor->y = y;
  cursor->paint(0, 0);
  // This moves on the animation that confirmed waits for, so a confirmation advances only while
  // the menu is being painted.
  cActor::updateAnim(cursor);
  // Stopping the finished animation keeps it from running on until it is started again.
  if (cActor::isAnimOver(cursor)) cursor->flags |= ActorFlag::kAnimStopped;
}

bool cursorOver() {
  cActor* cursor = cGame::interfaceActor(1);
  return cursor && cursor->sprite && cActor::isAnimOver(cursor);
}

int32_t itemWidth() { return elements() ? elements()->getFrameWidth(kItemFrame) : 0; }

// A long selected label scrolls through its slot and starts again.
int32_t scrollOffset(int32_t labelWidth) {
  cGameMenuStatics& m = menu();
  int32_t half = itemWidth() / 2;
  // With an item width of 300 the limit is 150 + 76 = 226, and labels up to that width stay still.
  if (labelWidth <= half + kLabelInset) return 0;
  // The offset grows by one per paint. Once it passes the label's width it jumps to -226 in the
  // same example, and since paintLabel subtracts it, the text re-enters from the right.
  if (++m.menuCursorState > labelWidth) m.menuCursorState = -(kLabelInset + half);
  return m.menuCursorState;
}

void paintPromotionMarker(int32_t x, int32_t y) {
  // The marker blinks, showing in frames 6 to 9 of every ten, until the page has been visited.
  if (statics<cGameActorStatics>().promotionVisited || frameCounter() % 10 <= 5) return;
  if (Brevix* marker = cGame::getSprite(13)) marker->paintAnimFrame(graphics(), 34, 0, x, y, 0, 0, 0);
}

void paintLabel(int32_t action, int32_t x, int32_t y, bool selected, bool touched) {
  Brevix* font = game().font;
  if (!font) return;
  String* label = itemLabel(action);
  int32_t w = itemWidth();
  int32_t palette = touched ? 2 : isPromotionItem(action) || action == MenuAction::kPromotionLink ? 3 : 1;
  cGame::selectPalette(font, palette);
  // Only the selected label scrolls, measured at its full width. The others are shortened instead.
  int32_t scroll = selected ? scrollOffset(textWidth(font, label)) : 0;
  if (!selected) label = shortened(font, label);
  // The clip holds a scrolling label inside its slot. It is lifted before the marker is drawn,
  // because the marker stands behind the end of the text.
  graphics()->setClip(x - 83, y, w / 2 + 78, 40);
  font->drawString(graphics(), label, x - 80 - scroll, y + 20, Anchor::kLeft | Anchor::kVCenter, false);
  clipToScreen();
  if (isPromotionItem(action)) paintPromotionMarker(x - 80 + textWidth(font, label) + 12, y + 20);
}

// A tap on an item selects it and confirms it as the select key would.
bool touchItem(int32_t item, int32_t x, int32_t y) {
  // Ignored during the title fade, as runMenuAction ignores keys then.
  if (menu().titleFading) return false;
  int32_t w = itemWidth();
  if (!cGame::isPointerInRect(x - w / 2, y, w, 40)) return false;
  // A pointer resting on the item is enough to move the selection; confirming takes a tap.
  menu().menuSelection = item;
  if (cGame::isTapInRect(x - w / 2, y, w, 40)) cGame::pressSelectByTouch();
  return true;
}

void paintItem(int32_t item, int32_t x, int32_t y) {
  const cGameMenuStatics& m = menu();
  int32_t listIndex = cGame::menuItemIndex(m.menuId, item);
  int32_t action = (*static_cast<IntArray*>((*m.menus)[m.menuId]))[listIndex];
  // Touch comes before the selection test because it can change menuSelection, and this item
  // should then be painted as selected in the same pass.
  bool touched = touchItem(item, x, y);
  bool selected = item == m.menuSelection;
  // Once the cursor's animation is over, the selected item's own frame is left out and only the
  // cursor is drawn there.
  if (!selected || !cursorOver()) paintElement(kItemFrame, x, y);
  if (selected) paintCursor(x, y);
  paintElement(iconFrame(m.menuId, item, listIndex, selected), x - 100, y + 5);
  paintLabel(action, x, y, selected, touched);
}

// The main menu lays its items out in two columns, an odd last item centred below them.
void paintItems(int32_t centreX, int32_t y) {
  const cGameMenuStatics& m = menu();
  int32_t step = itemStep(m.menuId);
  if (!cGame::isMainMenuShown()) {
    for (int32_t i = 0; i < m.menuItemCount; ++i, y += step) paintItem(i, centreX, y);
    return;
  }
  clipToScreen();
  // Rounds down, so seven items give 0 to 2 at x 200, 3 to 5 at x 600, and item 6 at x 400 one row
  // below both columns.
  int32_t half = m.menuItemCount / 2;
  int32_t firstY = y;
  int32_t x = 200;
  for (int32_t i = 0; i < m.menuItemCount; ++i, y += step) {
    if (i == half) {
      x += 400;
      y = firstY;
    }
    bool centredLast = m.menuItemCount % 2 == 1 && i == m.menuItemCount - 1;
    paintItem(i, centredLast ? 400 : x, y);
  }
}

void paintBorder(int32_t left, int32_t top, int32_t w, int32_t h) {
  javax_microedition_lcdui_Graphics* g = graphics();
  KSLib::prepareFillTile(kMenuBorder);
  // The border lies 9 pixels outside the box. The top and bottom strips include the corners and
  // the side strips stop at the box's height, so no translucent areas overlap and blend twice.
  KSLib::fillAlphaRect(g, left - 9, top - 9, w + 18, 9);
  KSLib::fillAlphaRect(g, left - 9, top + h, w + 18, 9);
  KSLib::fillAlphaRect(g, left - 9, top, 9, h);
  KSLib::fillAlphaRect(g, left + w, top, 9, h);
  g->setColor(kMenuGrey);
  // drawRect covers one pixel more than the width and height it is given, hence the - 1.
  g->drawRect(left, top, w - 1, h - 1);
}

// The remaining menus get only a title box 55 high, with their items painted outside it.
bool hasItemArea(int32_t menuId) { return menuId == 1 || menuId == 3 || menuId == 4 || menuId == 5; }

}  // namespace

void cGame::paintMenu(int32_t centreX, int32_t top) {
  // The flag makes paintMenuBackground paint again, which the moving parts of the menu need.
  game().redraw = true;
  top = menuTop(top);
  const cGameMenuStatics& m = menu();
  Brevix* backdrop = interfaceSprite(1);
  if (backdrop && m.menuId != 0 && m.menuId != 4) backdrop->paintAnimFrame(graphics(), 2, 0, 400, 0, 0, 0, 0);
  paintMenuFrame(centreX, top);
  paintElement(kTitleBarFrame, centreX, top);
  paintTitle(centreX, top);
  int32_t y = itemsTop(m.menuId, top);
  if (m.menuId == 3 || m.menuId == 5) {
    y = paintQuestion(m.menuPrompt2, centreX, y);
    // menuPrompt2 comes first and the prompt below it. The items start under both, 15 lower when
    // there is a prompt.
    if (m.menuPrompt != -1) y = paintQuestion(m.menuPrompt, centreX, y) + 15;
  }
  paintItems(centreX, y);
  // These are the menus for which goBack has a case, so the label appears only where the key does
  // something.
  bool back = m.menuId == 1 || m.menuId == 2 || m.menuId == 4;
  paintSoftKeys(nullptr, back ? getText(0, GameText::kSoftKeyBack) : nullptr);
}

void cGame::paintMenuFrame(int32_t centreX, int32_t top) {
  const cGameMenuStatics& m = menu();
  javax_microedition_lcdui_Graphics* g = graphics();
  // The help pages opened from the pause menu use a wide box.
  bool wide = gameState() == GameState::kHelp && game().previousGameState == GameState::kPauseMenu;
  int32_t w = wide ? kWideMenuWidth : kMenuWidth;
  if (wide) {
    g->setColor(kMenuGrey);
    g->fillRect(centreX - 310, top, 620, 37);
  }
  // At centre 400 the normal box runs from 239 to 561, the bounds paintMenuDecoration also uses.
  int32_t left = centreX - w / 2;
  int32_t h = hasItemArea(m.menuId) ? m.menuBoxHeight : 55;
  paintBorder(left, top, w, h);
  if (hasItemArea(m.menuId)) {
    g->setColor(kMenuGrey);
    g->fillRect(left, top + 37, w, m.menuItemsHeight);
  }
  paintElement(5, left - 9, top - 9);
  paintElement(7, left - 9, top + h - 9);
  paintElement(6, left + w, top - 9);
  paintElement(8, left + w, top + h - 9);
  clipToScreen();
}

void cGame::paintMenuBackground() {
  // Does nothing until something sets redraw again, so the decoration falls only on passes that
  // repaint the backdrop.
  if (!game().redraw) return;
  clipToScreen();
  graphics()->setColor(0xFFFFFF);
  graphics()->fillRect(0, 0, kScreenWidth, kScreenHeight);
  if (Brevix* backdrop = interfaceSprite(1)) backdrop->paintAnimFrame(graphics(), 0, 0, 0, 0, 0, 0, 0);
  int32_t state = gameState();
  if (state == GameState::kMainMenu || state == GameState::kLevelResults) paintMenuDecoration();
  game().redraw = false;
}

// The decoration falls down the screen and starts again above it at a random place.
void cGame::paintMenuDecoration() {
  cActor* decoration = cGame::interfaceActor(3);
  java_util_Random* random = statics<KSLibMathStatics>().random;
  if (!decoration || !random) return;
  if (decoration->y > 400) {
    int32_t d = java::iabs(random->nextInt()) % 10;
    // Four of the ten values drop it left of the box, two across the box's width and four to the
    // right, so the sides are favoured.
    decoration->x = d >= 0 && d <= 3 ? randomRange(0, 239) : d == 4 || d == 5 ? randomRange(239, 561)
                                                                              : randomRange(561, 800);
    decoration->y = -40;
    cActor::setAnim(decoration, 1 + java::iabs(random->nextInt()) % 3);
  }
  decoration->paint(0, 0);
  // From -40 in steps of 40 it is painted twelve times, the last at 400, before the test above
  // sends it back up.
  decoration->y += 40;
  cActor::updateAnim(decoration);
}

void cGame::paintSoftKeys(String* left, String* right) {
  javax_microedition_lcdui_Graphics* g = graphics();
  Brevix* font = game().font;
  g->setClip(0, 428, kScreenWidth, 52);
  if (!font) return;
  if (font->paletteCount > 1) selectPalette(font, 1);
  String* none = StringPool::get(StringPoolIndex::kStrEmpty);
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  // The comparison is by pointer: null and the pool's own empty string mean no label.
  if (left && left != none) {
    int32_t lw = textWidth(font, left);
    paintSoftKeyBar(0, lw + 4, true);
    // The touch area is 13 wider than the text, and its width is kept in the key state.
    keys.softKeyLeftWidth = lw + 13;
    // The palette has to change before drawString for the label to light up under the pointer.
    if (isPointerInRect(0, 428, lw + 13, 52)) selectPalette(font, 0);
    if (isTapInRect(0, 428, lw + 13, 52)) pressTouchKey(KeyBits::kLeftSoftKey);
    font->drawString(g, left, 2, 441, Anchor::kTop | Anchor::kLeft, false);
  }
  if (right && right != none) {
    // The left label may have switched to palette 0, so the normal one is selected again.
    if (font->paletteCount > 1) selectPalette(font, 1);
    int32_t rw = textWidth(font, right);
    paintSoftKeyBar(kScreenWidth - (rw + 4), rw + 4, false);
    keys.softKeyRightWidth = rw + 13;
    if (isPointerInRect(kScreenWidth - (rw + 13), 428, rw + 13, 52)) selectPalette(font, 0);
    if (isTapInRect(kScreenWidth - (rw + 13), 428, rw + 13, 52)) pressTouchKey(KeyBits::kRightSoftKey);
    font->drawString(g, right, 793 - (rw + 4), 441, Anchor::kTop | Anchor::kLeft, false);
  }
}
