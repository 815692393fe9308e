// The screens that only show information: the records, the help pages, the about text (which
// also scrolls as the credits after the ending) and the level select, with the scrolling text
// they share.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/KastrOMV2.h"
#include "game/SaveRecord.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

// Each update function here is one frame of its screen: it paints first and reads keys and taps
// last, so a choice made now shows on the next frame. The choices live in the shared screen and
// menu state; menuSelection is the page index in the help and the level index in the level select.
// The help needs layOutHelpPages to have filled the page texts and screen counts before it paints.
// The about text and the credits run through one scrolling painter, which moves the text, draws it
// and, for the credits, also leaves the screen when the text has run out.
constexpr int32_t kLevelCount = cGameLevelStatics::kLevelCount;
// Used both to count a page's screens and to pick the first line drawn, so the two stay in step.
constexpr int32_t kPageLines = 12;
constexpr int32_t kHelpWidth = 620;
constexpr int32_t kHelpSprite = 18;  // level sprite of the second help page's pictures

cGameStatics& game() { return statics<cGameStatics>(); }
cGameScreenStatics& screens() { return statics<cGameScreenStatics>(); }
cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return game().frameGraphics; }
int32_t frameCounter() { return statics<KSLibLoopStatics>().frameCounter; }
int32_t gameState() { return statics<KSLibLoopStatics>().gameState; }
String* text(int32_t id) { return cGame::getText(0, id); }
String* pooled(int32_t index) { return StringPool::get(index); }

void clipToScreen() { graphics()->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight); }

void drawText(Brevix* font, String* s, int32_t x, int32_t y, int32_t anchor) {
  if (font && s) font->drawString(graphics(), s, x, y, anchor, false);
}

// measureString leaves its result in a shared static, which is read at once before another
// measurement replaces it.
int32_t textWidth(Brevix* font, String* s) {
  if (!font || !s) return 0;
  font->measureString(s, nullptr);
  return statics<BrevixStatics>().textWidth;
}

// There is one gap fewer than there are lines: 3 lines of height 20 with spacing 2 take 3 * 20 + 2
// * 2 = 64. The font must not be null.
int32_t linesHeight(Brevix* font, int32_t lines) { return lines * font->lineHeight + (lines - 1) * font->lineSpacing; }

// Lines of `s` wrapped to `width`; the wrap table is the font's shared one.
int32_t wrappedLines(Brevix* font, String* s, int32_t width) {
  // Entry 0 of the wrap table is the number of lines; without a font or a table the count is 0.
  ShortArray* table = font ? font->wrapText(s, width) : nullptr;
  return table ? (*table)[0] : 0;
}

// "LEVEL 3": a label and a number.
String* numbered(String* label, int32_t number) {
  auto* out = newObject<StringBuffer>(16);
  // Without a buffer the label is shown without its number.
  if (!out) return label;
  return out->append(label)->append(pooled(StringPoolIndex::kStrSpace))->append(number)->toString();
}

// An arrow of the elements sheet: its pressed look while the pointer is on its box, else its
// idle animation.
void paintArrow(bool right, int32_t x, int32_t y, int32_t boxX, int32_t boxY, int32_t boxW, int32_t boxH) {
  Brevix* sheet = cGame::interfaceSprite(2);
  if (!sheet) return;
  // The box is given apart from the drawing position because the callers test taps on that same
  // box; change both together.
  if (cGame::isPointerInRect(boxX, boxY, boxW, boxH))
    sheet->paintAnimFrame(graphics(), right ? 8 : 7, 0, x, y, 0, 0, 0);
  else
    sheet->paintAnimFrame(graphics(), right ? 4 : 3, frameCounter() % 4, x, y, 0, 0, 0);
}

// The scores lie as two-byte values, all levels of one difficulty before the next: difficulty 1,
// level 2 is entry kLevelCount + 2, at twice that many bytes past kBestScores.
int32_t bestScore(int32_t difficulty, int32_t level) {
  return SaveRecord::readShort(statics<cGameActorStatics>().saveRecord,
                               SaveRecord::kBestScores + 2 * (difficulty * kLevelCount + level));
}

}  // namespace

String* cGame::formatThousands(int32_t value) {
  String* digits = String::valueOf(value);
  auto* out = digits ? newObject<StringBuffer>(digits) : nullptr;
  if (!out) return digits;
  // Commas go in from the right, so the positions still to come do not shift: 1234567 has 7
  // digits, i is 4 and then 1, giving 1234,567 and then 1,234,567. Three digits start at 0 and get
  // none.
  for (int32_t i = digits->length() - 3; i > 0; i -= 3) out->insertChar(i, ',');
  return out->toString();
}

void cGame::updateRecords() {
  game().redraw = true;
  paintMenuBackground();
  Brevix* font = game().font;
  selectPalette(font, 1);
  // A reference, so the key branches at the end change the stored difficulty itself, which stays
  // within 0 to 2.
  int32_t& difficulty = screens().recordsDifficulty;
  drawText(font, text(MenuAction::kRecords), 400, 20, Anchor::kTop | Anchor::kHCenter);
  drawText(font, text(MenuAction::kDifficultyEasy + difficulty), 400, 80, Anchor::kHCenter | Anchor::kVCenter);
  paintArrow(false, 340, 80, 317, 50, 23, 60);
  paintArrow(true, 460, 80, 460, 50, 23, 60);
  int32_t total = 0;
  for (int32_t level = 0; level < kLevelCount; ++level) {
    int32_t y = 100 + 30 * level;
    int32_t best = bestScore(difficulty, level);
    total = java::iadd(total, best);
    drawText(font, numbered(text(GameText::kLevel), level + 1), 50, y, Anchor::kTop | Anchor::kLeft);
    drawText(font, formatThousands(best), 750, y, Anchor::kTop | Anchor::kRight);
  }
  drawText(font, text(GameText::kTotal), 50, 380, Anchor::kTop | Anchor::kLeft);
  drawText(font, formatThousands(total), 750, 380, Anchor::kTop | Anchor::kRight);
  paintSoftKeys(nullptr, text(GameText::kSoftKeyBack));

  // These are the boxes given to paintArrow above. The difficulty wraps both ways: right from 2
  // gives 0, left from 0 gives 2.
  if (isKeyPressed(KeyBits::kRightMask) || isTapInRect(460, 50, 23, 60))
    difficulty = (difficulty + 1) % 3;
  else if (isKeyPressed(KeyBits::kLeftMask) || isTapInRect(317, 50, 23, 60))
    difficulty = difficulty == 0 ? 2 : difficulty - 1;
  else if (isKeyPressed(KeyBits::kBackMask))
    setGameState(GameState::kMainMenu);
}

// Page 1 carries the pictures of the controls: its own text is measured before the frame texts
// around it are joined on.
void cGame::layOutHelpPages() {
  cGameScreenStatics& s = screens();
  cGameMenuStatics& m = menu();
  Brevix* font = game().textFont;
  if (!font) return;
  for (int32_t i = 0; i < 3; ++i) {
    String* page = text(GameText::kHelpPage + i);
    if (i == 1) {
      // paintHelpPage needs the height of this text alone to place the lower pictures beneath it;
      // after the join it could no longer be told from the rest.
      s.helpTextHeight = linesHeight(font, wrappedLines(font, page, kHelpWidth));
      auto* joined = newObject<StringBuffer>(16);
      if (joined)
        page = joined->append(pooled(StringPoolIndex::kStrHelpPagePrefix))
                   ->append(page)
                   ->append(pooled(StringPoolIndex::kStrHelpPageSuffix))
                   ->append(text(GameText::kHelpControls))
                   ->toString();
    }
    (*s.helpPages)[i] = page;
    // Rounds up to whole screens: 12 lines give 23 / 12 = 1, 13 lines give 24 / 12 = 2.
    int32_t screensOfPage = (wrappedLines(font, page, kHelpWidth) + kPageLines - 1) / kPageLines;
    (*s.helpPageScreens)[i] = screensOfPage;
    // The total is added to, not set, so it must be 0 when the layout starts.
    s.helpPageCount += screensOfPage;
  }
  // A fixed height of 15 lines, whatever the page holds, keeps the arrows and the page number in
  // place while pages turn.
  m.menuItemsHeight = linesHeight(font, 15);
  m.menuBoxHeight = m.menuItemsHeight + 55;
}

namespace {

// The second page's pictures come from a level sprite, loaded on demand from the level sprite
// pack (the menus keep no pack open). A failed load leaves the page without it.
bool ensureHelpSprite() {
  // False means only that the frame must be left at once. True does not promise a sprite: the
  // painter has to cope with a missing one.
  ObjectArray* sprites = statics<cGameLevelStatics>().sprites;
  if (!sprites || cGame::getSprite(kHelpSprite)) return true;
  KSLib::packOpen(pooled(StringPoolIndex::kStrLevelSpritePack));
  // A pack that failed to open is not read from, but packClose runs on either path before the
  // failure is looked at.
  Brevix* sprite = exceptionPending() ? nullptr : cGame::loadSprite(kHelpSprite);
  KSLib::packClose();
  if (exceptionPending()) {
    java_lang_Throwable* failure = catchException(ExceptionClass::kException);
    if (!failure) return false;  // not an Exception: it ends the frame and stays pending
    failure->printStackTrace();
    return true;
  }
  (*statics<cGameLevelStatics>().sprites)[kHelpSprite] = sprite;
  return true;
}

void paintLevelSprite(int32_t id, int32_t anim, int32_t x, int32_t y) {
  if (Brevix* sprite = cGame::getSprite(id)) sprite->paintAnimFrame(graphics(), anim, 0, x, y, 0, 0, 0);
}

void paintHelpPage(int32_t y) {
  cGameScreenStatics& s = screens();
  Brevix* font = game().textFont;
  // Two positions work together: menuSelection is the page, from 0, and helpPage is the screen
  // within that page, from 1.
  int32_t page = menu().menuSelection;
  if (!font || page < 0 || page > 2) return;
  auto* pageText = static_cast<String*>((*s.helpPages)[page]);
  if (!pageText) return;
  ShortArray* lines = font->wrapText(pageText, kHelpWidth);
  if (!lines) return;
  // The height of the whole page, not of the twelve lines on show; the pictures are placed from
  // it.
  int32_t h = linesHeight(font, (*lines)[0]);
  cGame::selectPalette(font, 1);
  font->drawTextPage(graphics(), pageText, lines, 400, y, (s.helpPage - 1) * kPageLines, kPageLines,
                     Anchor::kHCenter | Anchor::kVCenter, -1);
  if (page != 1) return;
  // y - h / 2 is the top of the text block centred on y: with y 200 and h 160 it is 120, and this
  // picture goes to 155.
  paintLevelSprite(12, 17, 397, y - h / 2 + 35);
  // Three lines and the page's own text are skipped from the top of the block, then 15 more
  // pixels, to reach the row of the two lower pictures.
  int32_t below = linesHeight(font, 3) + s.helpTextHeight + (y - h / 2) + 15;
  paintLevelSprite(59, 0, 385, below);
  paintLevelSprite(kHelpSprite, 8, 415, below);
}

void paintPageNumber() {
  cGameScreenStatics& s = screens();
  int32_t shown = s.helpPage;
  // Adds the screens of the pages before this one: with 2, 3 and 1 screens, page index 1 at its
  // screen 2 shows 2 + 2 = 4, out of 6.
  for (int32_t i = 0; i < menu().menuSelection; ++i) shown += (*s.helpPageScreens)[i];
  auto* out = newObject<StringBuffer>(16);
  if (!out) return;
  out->append(shown)->append(pooled(StringPoolIndex::kStrPageSeparator))->append(s.helpPageCount);
  drawText(game().font, out->toString(), 400, menu().menuBoxHeight + 26, Anchor::kBottom | Anchor::kHCenter);
}

void turnHelpPage() {
  cGameScreenStatics& s = screens();
  int32_t& page = menu().menuSelection;
  if (page < 0 || page > 2) page = 0;
  // The same sum as in updateHelp, which places the painted arrows; if one changes alone, the taps
  // miss the arrows.
  int32_t y = (menu().menuItemsHeight - (game().textFont ? game().textFont->lineHeight : 0) - 15) / 2 + 79;
  if (cGame::isKeyPressed(KeyBits::kLeftMask) || cGame::isTapInRect(58, y - 30, 23, 60)) {
    if (s.helpPage > 1) {
      --s.helpPage;
    } else {
      // Going back past a page's first screen lands on the last screen of the page before; from
      // page 0, (0 + 2) % 3 gives page 2.
      page = (page + 2) % 3;
      s.helpPage = (*s.helpPageScreens)[page];
    }
  } else if (cGame::isKeyPressed(KeyBits::kRightMask) || cGame::isTapInRect(719, y - 30, 23, 60)) {
    // Screens within the page come first; only after its last one does the next page open, at
    // screen 1.
    if (s.helpPage < (*s.helpPageScreens)[page]) {
      ++s.helpPage;
    } else {
      page = (page + 1) % 3;
      s.helpPage = 1;
    }
  }
}

}  // namespace

void cGame::updateHelp() {
  cGameStatics& g = game();
  g.redraw = true;
  // Opened from the pause menu, the help lies over the painted game; from elsewhere it gets the
  // menu background.
  if (g.previousGameState == GameState::kPauseMenu) {
    paintGame(false);
    paintMenuFrame(400, 40);
  } else {
    paintMenuBackground();
  }
  // A failure that is still pending must reach the caller, so nothing more is painted and no key
  // is read.
  if (!ensureHelpSprite()) return;
  // The selection is shared with other screens and may come in out of range for the three pages.
  if (menu().menuSelection < 0 || menu().menuSelection > 2) menu().menuSelection = 0;

  Brevix* font = g.font;
  if (Brevix* sheet = interfaceSprite(2)) sheet->paintFrame(graphics(), 0, 400, 40, 0, 0, 0);
  selectPalette(font, 0);
  String* title = text(MenuAction::kHelp);
  drawText(font, title, 405, 46, Anchor::kTop | Anchor::kHCenter);
  // Half the title's width plus 10 keeps this ornament just left of the title, however long its
  // text is.
  if (Brevix* sheet = interfaceSprite(2)) sheet->paintFrame(graphics(), 1, 400 - textWidth(font, title) / 2 - 10, 46, 0, 0, 0);

  int32_t y = (menu().menuItemsHeight - (g.textFont ? g.textFont->lineHeight : 0) - 15) / 2 + 79;
  paintArrow(false, 81, y, 58, y - 30, 23, 60);
  paintArrow(true, 719, y, 719, y - 30, 23, 60);
  paintHelpPage(y);
  paintPageNumber();
  paintSoftKeys(nullptr, text(GameText::kSoftKeyBack));

  turnHelpPage();
  if (isKeyPressed(KeyBits::kBackMask)) {
    // Back to the first screen, so that the next visit does not start at a screen its page may not
    // have.
    screens().helpPage = 1;
    setGameState(g.previousGameState);
  }
}

void cGame::insertInfoText(String* marker, String* separator) {
  String* info = statics<KastrOMV2Statics>().infoText;
  ObjectArray* texts = game().texts;
  // Text ids of this group start at 1000, while the table is indexed from 0.
  int32_t entry = GameText::kInfo - 1000;
  if (!info || !texts || entry >= texts->length || !(*texts)[entry]) return;
  auto* about = static_cast<String*>((*texts)[entry]);
  // The marker is replaced along with the insertion, so a later call finds none and leaves the
  // text alone. With marker "#", separator " " and info "X", "ab#cd" becomes "ab Xcd".
  int32_t at = about->indexOf(marker);
  if (at < 0) return;
  auto* out = newObject<StringBuffer>(16);
  if (!out) return;
  out->append(about->substring(0, at));
  if (separator) out->append(separator);
  out->append(info)->append(about->substring(at + marker->length()));
  (*texts)[entry] = out->toString();
}

// The about text's marker takes the application's info text, the first time it is shown.
void cGame::completeAboutText() {
  insertInfoText(pooled(StringPoolIndex::kStrInfoMarker), pooled(StringPoolIndex::kStrSpace));
}

void cGame::updateAbout() {
  game().redraw = true;
  paintMenuBackground();
  Brevix* font = game().font;
  selectPalette(font, 1);
  // Read before the text is painted, because that call can end the credits and change the state;
  // the rest of the frame keeps to one mode. The credits have no title, no soft key and no way
  // back.
  bool credits = screens().fadingTextShown;
  if (!credits) drawText(font, text(MenuAction::kAbout), 400, 25, Anchor::kTop | Anchor::kHCenter);
  paintScrollingText(game().textFont, 1, text(GameText::kInfo), 400, 50, 780, 376, 0, Anchor::kHCenter, true);
  if (credits) return;
  paintSoftKeys(nullptr, text(GameText::kSoftKeyBack));
  if (isKeyPressed(KeyBits::kBackMask)) setGameState(GameState::kMainMenu);
}

namespace {

// Down speeds the text up on its way up; up slows it and, outside the credits and the ending,
// runs it back down, never faster than 2.
void steerScroll(int32_t& speed) {
  // In these two cases the text may only move up, so that it surely reaches its end.
  bool oneWay = screens().fadingTextShown || gameState() == GameState::kEnding;
  if (cGame::isKeyPressed(KeyBits::kDownMask)) {
    // A negative speed moves the text up, and -5 is the fastest. Zero is stepped over so that the
    // text never stands still: from 1, down gives 0 and then -1.
    speed = speed - 1 < -5 ? -5 : speed - 1;
    if (speed == 0) speed = -1;
  } else if (cGame::isKeyPressed(KeyBits::kUpMask)) {
    // From -1, up gives 0 and then 1; a one-way text is then put back to -1, its slowest climb.
    if (++speed == 0) speed = 1;
    if (!oneWay && speed > 2) speed = 2;
    if (oneWay && speed > -1) speed = -1;
  } else if (speed == 0) {
    speed = -1;
  }
}

// The credits have run out: the first finished game is recorded and congratulated.
void endCredits() {
  ByteArray* save = statics<cGameActorStatics>().saveRecord;
  int32_t next = GameState::kFadingText;
  if ((*save)[SaveRecord::kGameFinished] == 0) {
    (*save)[SaveRecord::kGameFinished] = 1;
    // Saved after the flag is set, so that the record already carries it.
    cGame::saveGame(true);
    next = GameState::kCompletionMessage;
  }
  cGame::setGameState(next);
  // Set after the state change, so that this value stands whatever the change does.
  screens().endingFade = 255;
}

}  // namespace

// One frame of a text whose top edge is textScrollPos: the keys set the speed, the height decides
// whether it has run out, then it moves and is drawn. The position and speed are shared and last
// between frames, so only one text can scroll at a time.
void cGame::paintScrollingText(Brevix* font, int32_t palette, String* s, int32_t x, int32_t top, int32_t width,
                               int32_t height, int32_t firstLine, int32_t anchor, bool wrap) {
  cGameScreenStatics& sc = screens();
  if (!font || !s) return;
  steerScroll(sc.textScrollSpeed);
  // The font's shared wrap table: nothing below wraps again before the text is drawn.
  ShortArray* lines = wrap ? font->wrapText(s, width) : nullptr;
  int32_t h;
  if (wrap) {
    h = lines ? linesHeight(font, (*lines)[0]) : 0;
  } else {
    // Unwrapped text is measured as it stands; the height comes back through the shared static.
    font->measureString(s, nullptr);
    h = statics<BrevixStatics>().textHeight;
  }
  bool ending = gameState() == GameState::kEnding;
  bool stopped = ending && sc.textScrollPos < 320 - h;  // the ending's text rests with its end at y 320
  if (ending) {
    // Once the text rests, the fade is raised to at least 30; a higher value is left as it is.
    if (sc.endingFade < 30 && stopped) sc.endingFade = 30;
  } else {
    // True when the last line has passed above the window: with top 50 and a height of 600, from
    // position -551 on.
    if (sc.textScrollPos < top - h) {
      if (sc.fadingTextShown) {
        endCredits();
        // The state has changed, so the text is neither moved nor drawn again.
        return;
      }
      // Outside the credits the text comes round again from below.
      sc.textScrollPos = 480;
    }
    // Text sent back down turns upwards once its top reaches y `height`, which is 376 on the about
    // page.
    if (sc.textScrollSpeed > 0 && sc.textScrollPos >= height) sc.textScrollSpeed = -1;
  }
  if (!stopped) sc.textScrollPos = java::iadd(sc.textScrollPos, sc.textScrollSpeed);

  javax_microedition_lcdui_Graphics* g = graphics();
  // Cuts the text off at the window's edges, so that it does not run over the title above. This
  // clip is not reset here.
  g->setClip(0, top, kScreenWidth, height);
  selectPalette(font, palette);
  if (lines) {
    // At most 200 lines from firstLine on are drawn. If wrapping was asked for but gave no table,
    // nothing is.
    font->drawTextPage(g, s, lines, x, sc.textScrollPos, firstLine, 200, anchor, -1);
  } else if (!wrap) {
    font->drawText(g, s, nullptr, x, sc.textScrollPos, anchor, false);
  }
}

namespace {

// The window is as wide as the distance between two sliding pictures, 450; slidePictures and the
// tap box rely on the same figures.
constexpr int32_t kWindowX = 175, kWindowY = 190, kWindowW = 450, kWindowH = 194;
constexpr int32_t kSlideStep = 20;

void paintLevelPicture(int32_t level, int32_t x) {
  auto& titles = *screens().levelTitles;
  if (level < 0 || level >= titles.length) return;
  // The picture follows the level's title number, not the level's own, so levels with the same
  // title share one.
  if (Brevix* picture = cGame::getSprite(19 + titles[level])) picture->paintFrame(graphics(), 0, x, 325, 0, 0, 0);
}

// A strip of light grey at a window edge, opaque at the edge and clear towards the middle.
void softenEdge(int32_t x, uint32_t grey, bool opaqueLeft) {
  // The shared pixel buffer serves as scratch space and its contents are overwritten; a new one is
  // asked for only if there is none.
  IntArray* buffer = statics<BrevixStatics>().rgbBuffer;
  if (!buffer) buffer = Brevix::getTempRgbBuffer(nullptr);
  if (!buffer) return;
  // The strip narrows to what the buffer holds: 20 columns need 20 * 194 = 3880 pixels, and a
  // buffer of 2000 gives 10 columns.
  int32_t n = buffer->length / kWindowH;
  if (n > 20) n = 20;
  if (n <= 0) return;
  // Opacity is kept in 256ths to spread the rounding: for 20 columns the step is 3264, so the
  // alpha runs 255, 242 and so on down to 12.
  int32_t step = 0xFF00 / n;
  int32_t* pixels = buffer->elements();
  for (int32_t column = 0; column < n; ++column) {
    int32_t fromEdge = opaqueLeft ? column : n - 1 - column;
    auto alpha = static_cast<uint32_t>((0xFF00 - fromEdge * step) >> 8);
    auto argb = static_cast<int32_t>(alpha << 24 | grey);
    // Rows are packed n pixels apart, the scan length handed to drawRGB below.
    for (int32_t row = 0; row < kWindowH; ++row) pixels[row * n + column] = argb;
  }
  graphics()->drawRGB(buffer, 0, n, x, kWindowY, n, kWindowH, true);
}

// One frame of the slide between two pictures, the old one leaving as the new one comes in.
void slidePictures() {
  cGameScreenStatics& s = screens();
  // startSlide has already moved the selection on, so it names the picture coming in;
  // levelSelectChoice holds the one going out.
  int32_t from = s.levelSelectChoice, to = menu().menuSelection;
  if (s.levelSelectLeft) {
    s.levelSelectX -= kSlideStep;
    paintLevelPicture(from, s.levelSelectX);
    paintLevelPicture(to, s.levelSelectX + 450);
    // From 400 in steps of 20 the test first holds at -40, after 22 frames, with the new picture
    // at 410. The next frame paints it at rest at 400. The slide to the right ends likewise, at
    // 840.
    if (s.levelSelectX + 430 < 401) s.levelSelectChoice = -1;
  } else {
    s.levelSelectX += kSlideStep;
    paintLevelPicture(from, s.levelSelectX);
    paintLevelPicture(to, s.levelSelectX - 450);
    if (s.levelSelectX - 430 >= 400) s.levelSelectChoice = -1;
  }
  softenEdge(kWindowX, 0xE6E6E6, true);
  softenEdge(kWindowX + kWindowW - 20, 0xC8C8C8, false);
}

// levelSelectChoice doubles as the sign that a slide is running: 0 or more while it runs, -1 at
// rest. It must take the old selection before that is changed.
void startSlide(bool left) {
  cGameScreenStatics& s = screens();
  int32_t& selection = menu().menuSelection;
  s.levelSelectX = 400;
  s.levelSelectLeft = left;
  s.levelSelectChoice = selection;
  if (left)
    selection = selection + 1 >= s.levelSelectCount ? 0 : selection + 1;
  else
    selection = selection - 1 < 0 ? s.levelSelectCount - 1 : selection - 1;
  if (selection == s.levelSelectChoice) s.levelSelectChoice = -1;  // one level offered
}

}  // namespace

void cGame::updateLevelSelect() {
  cGameScreenStatics& s = screens();
  int32_t& selection = menu().menuSelection;
  if (selection < 0 || selection >= kLevelCount) selection = 0;
  game().redraw = true;
  paintMenuBackground();
  javax_microedition_lcdui_Graphics* g = graphics();
  if (Brevix* backdrop = interfaceSprite(1)) backdrop->paintAnimFrame(g, 2, 0, 400, 0, 0, 0, 0);
  Brevix* font = game().font;
  selectPalette(font, 1);
  drawText(font, text(MenuAction::kLevelSelect), 400, 140, Anchor::kTop | Anchor::kHCenter);
  drawText(font, numbered(text(GameText::kLevel), selection + 1), 400, 160, Anchor::kTop | Anchor::kHCenter);
  // Read once, so a slide that ends in this frame still hides the title and ignores taps until the
  // next.
  bool sliding = s.levelSelectChoice >= 0;
  // The hint blinks, shown for five frames of every ten, and only at rest.
  if (!sliding && frameCounter() % 10 < 5)
    drawTextPageAt(font, 1, text(GameText::kLevelSelectHint), 400, 440, kScreenWidth, kScreenHeight, 0,
                   Anchor::kTop | Anchor::kHCenter);

  // During a slide both pictures reach past the window; the clip hides what lies outside, and is
  // opened again before the title and arrows.
  g->setClip(kWindowX, kWindowY, kWindowW, kWindowH);
  if (sliding)
    slidePictures();
  else
    paintLevelPicture(selection, 400);
  clipToScreen();
  if (!sliding) {
    selectPalette(font, 0);
    drawText(font, text(GameText::kChapterTitle + (*s.levelTitles)[selection]), 400, 193,
             Anchor::kTop | Anchor::kHCenter);
  }
  // With a single level there is nowhere to go, so no arrows are shown.
  if (s.levelSelectCount > 1) {
    paintArrow(false, 150, 285, 0, 193, 150, 140);
    paintArrow(true, 650, 285, 650, 193, 150, 140);
  }
  if (isPointerInRect(175, 193, 450, 190)) {
    g->setColor(0xFF0000);
    g->drawRoundRect(175, 190, 450, 190, 35, 35);
    g->drawRoundRect(174, 189, 452, 192, 35, 35);
  }
  paintSoftKeys(nullptr, text(GameText::kSoftKeyBack));

  // The select key works during a slide too and takes the level coming in; a tap has to wait until
  // the picture rests.
  if (isKeyPressed(KeyBits::kSelectMask) || (!sliding && isTapInRect(175, 193, 450, 190))) {
    int32_t level = selection;
    statics<cGameLevelStatics>().level = level;
    SaveRecord::writeShort(statics<cGameActorStatics>().saveRecord, SaveRecord::kCheckpointId, 0);
    // The level and the cleared checkpoint id are already written by now; an unavailable level
    // only holds back the change of state.
    if ((*s.levelAvailable)[level]) setGameState(GameState::kLevelLoading);
  } else if (!sliding && isKeyPressed(KeyBits::kBackMask)) {
    setGameState(GameState::kMainMenu);
  } else if (isKeyPressed(KeyBits::kLeftMask) || (!sliding && isTapInRect(0, 193, 150, 140))) {
    // The keys may interrupt a slide: a new one starts from 400 with the level that was coming in
    // as the one going out.
    startSlide(false);
  } else if (isKeyPressed(KeyBits::kRightMask) || (!sliding && isTapInRect(650, 193, 150, 140))) {
    startSlide(true);
  }
}
