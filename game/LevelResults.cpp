// The end of a level and of the game: the results panel that scores the level, stores the best
// results and the progress and moves on, and the ending that closes the last level before the
// credits.

#include <algorithm>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameMenuStatics.h"
#include "game/cGameScreenStatics.h"
#include "game/cGameStatics.h"
#include "game/GameText.h"
#include "game/SaveRecord.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

namespace {

constexpr int32_t kLastLevel = cGameLevelStatics::kLevelCount - 1;
// The height at which the inner area counts as open; the rows are not painted before that.
constexpr int32_t kPanelOpen = 250;
constexpr int32_t kRows = 5;
// The saved results are 16-bit fields read back signed: larger values would come back negative.
constexpr int32_t kLargestSaved = 32767;
constexpr int32_t kConfirmMask = 0x70020;  // both soft keys, fire, '5'

cGameStatics& game() { return statics<cGameStatics>(); }
cGameActorStatics& actors() { return statics<cGameActorStatics>(); }
cGameMenuStatics& menu() { return statics<cGameMenuStatics>(); }
cGameScreenStatics& screens() { return statics<cGameScreenStatics>(); }
// A reference, so that advanceLevel and moveOn change the current level through it.
int32_t& level() { return statics<cGameLevelStatics>().level; }
KSLibLoopStatics& loopState() { return statics<KSLibLoopStatics>(); }
javax_microedition_lcdui_Graphics* graphics() { return game().frameGraphics; }
ByteArray* save() { return actors().saveRecord; }
int32_t& stat(int32_t i) { return (*actors().stats)[i]; }

void clipToScreen() { graphics()->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight); }

void drawText(String* s, int32_t x, int32_t y, int32_t anchor) {
  if (Brevix* font = game().font) font->drawString(graphics(), s, x, y, anchor, false);
}

// Stores `value` at a 16-bit field of the saved game when it beats what is there.
void storeWhenHigher(int32_t offset, int32_t value) {
  // The comparison uses the full value and only the stored one is capped: 40000 is kept as 32767.
  if (value > SaveRecord::readShort(save(), offset)) SaveRecord::writeShort(save(), offset, std::min(value, kLargestSaved));
}

int32_t bestScoreOffset() {
  // Two bytes a score, one run of kLevelCount scores for each difficulty. Difficulty 1, level 2
  // stands 2 * (kLevelCount + 2) bytes into the table.
  return SaveRecord::kBestScores + 2 * (actors().difficulty * cGameLevelStatics::kLevelCount + level());
}

String* playTime(int32_t seconds) {
  auto* out = newObject<StringBuffer>(16);
  if (!out) return StringPool::get(StringPoolIndex::kStrEmpty);
  out->append(seconds / 60)->append(StringPool::get(StringPoolIndex::kStrTimeSeparator));
  // 125 seconds split into 2 and 5; a remainder below ten gets one more string in front of it.
  if (seconds % 60 < 10) out->append(StringPool::get(StringPoolIndex::kStrZero));
  return out->append(seconds % 60)->toString();
}

// Paints the rows shown so far and answers the score they add up to.
int32_t paintRows() {
  const cGameScreenStatics& s = screens();
  int32_t difficulty = actors().difficulty;
  // Two levels start from a bonus, 3000 for level 7 and 5000 for the last.
  int32_t score = level() == 7 ? 3000 : level() == kLastLevel ? 5000 : 0;
  // Row 0 appears from frame 1, row 4 from frame 9. Before that the score lacks the hidden rows,
  // so a caller must not store it until all five are in.
  for (int32_t row = 0; row < kRows && loopState().frameCounter > 2 * row; ++row) {
    cGame::selectPalette(game().font, 1);
    drawText(cGame::getText(0, GameText::kResultRows + row), 259, 80 + 30 * row, Anchor::kTop | Anchor::kLeft);
    String* value = nullptr;
    int32_t x = 541;
    switch (row) {
      case 0:
        value = String::valueOf(stat(0));
        // The sums use Java's 32-bit arithmetic, which wraps on overflow instead of being
        // undefined.
        score = java::iadd(score, java::imul((*s.resultWeights)[difficulty], stat(0)));
        break;
      case 1:
        value = String::valueOf(stat(3));
        score = java::iadd(score, java::imul((*s.resultWeights2)[difficulty], stat(3)));
        break;
      case 2:
        value = String::valueOf(stat(1));
        // Each one costs 300 points, but only the first four count: 6 still costs 1200.
        score = java::isub(score, std::min(stat(1), 4) * 300);
        break;
      case 3: {
        // Levels of kind 3 count this row in entry 4, the others in entry 5. A negative count is
        // set to 0 in the statistic itself, not just on the panel.
        int32_t& stored = stat(cGame::isLevelKind3() ? 4 : 5);
        if (stored < 0) stored = 0;
        // Taken before formatting allocates: the statistics' buffer may move.
        int32_t count = stored;
        value = cGame::formatThousands(count);
        score = java::iadd(score, java::imul(30, count));
        break;
      }
      default: {
        // Sixteen played frames make one second.
        auto seconds = static_cast<int32_t>(game().playFrames / 16);
        value = playTime(seconds);
        x = 542;
        // Two points are lost for each second past 180, up to 1000: 240 seconds cost 120, and from
        // 680 seconds on the loss stays at 1000. The product is taken in 64 bits so that it cannot
        // overflow before the cap.
        if (seconds > 180) score = java::isub(score, static_cast<int32_t>(std::min<int64_t>((seconds - 180) * int64_t{2}, 1000)));
        break;
      }
    }
    drawText(value, x, 80 + 30 * row, Anchor::kTop | Anchor::kRight);
  }
  // Penalties can outweigh the points, but the answer does not go below 0.
  return std::max(score, 0);
}

// The new best results and the progress the next level starts from.
void storeResults(int32_t score) {
  // Must run while level() is still the level just finished, because bestScoreOffset reads it;
  // moveOn changes it. The values held at the end become the next level's start values, both in
  // memory and in the saved game, from which readLevelTexts takes the collectibles and the maximum
  // life.
  cGameActorStatics& a = actors();
  storeWhenHigher(bestScoreOffset(), score);
  a.levelStartMaxLife = a.maxLife;
  a.levelStartMaxLifeBase = a.maxLifeBase;
  a.levelStartCarry = a.carryValue;
  a.levelStartCollectibles = a.collectibleCount;
  ByteArray* r = save();
  SaveRecord::writeShort(r, SaveRecord::kCollectibles, a.collectibleCount);
  (*r)[SaveRecord::kDifficulty] = static_cast<int8_t>(a.difficulty);
  SaveRecord::writeShort(r, SaveRecord::kNextMaxLife, a.maxLife);
  SaveRecord::writeShort(r, SaveRecord::kNextMaxLifeBase, a.maxLifeBase);
  SaveRecord::writeShort(r, SaveRecord::kNextCarry, a.carryValue);
  SaveRecord::writeShort(r, SaveRecord::kCheckpointStat0, 0);
}

void advanceLevel() {
  int32_t next = ++level();
  // Only ever raised here: with 6 reached, finishing level 2 again moves on to level 3 and leaves
  // the 6.
  int8_t& reached = (*save())[SaveRecord::kLevelReached];
  if (reached < next) reached = static_cast<int8_t>(next);
}

void moveOn() {
  if (cGame::isKeyPressed(KeyBits::kSelectMask)) {
    if (level() < kLastLevel) {
      advanceLevel();
      // The level has already advanced, so this asks whether the next one is available; if not,
      // the main menu takes over.
      cGame::setGameState((*screens().levelAvailable)[level()] ? GameState::kLevelLoading : GameState::kMainMenu);
    } else {
      // After the last level the progress goes back to the first one and the ending follows.
      level() = 0;
      (*save())[SaveRecord::kLevelReached] = 0;
      menu().menuSelection = 0;
      cGame::unloadLevel();
      statics<cGameHudStatics>().curtainHeight = 0;
      cGame::setGameState(GameState::kEnding);
    }
  } else if (cGame::isKeyPressed(KeyBits::kBackMask) && level() < kLastLevel) {
    // Leaving for the menu counts the level as finished too, so the next one is reached. On the
    // last level this key does nothing.
    advanceLevel();
    cGame::setGameState(GameState::kMainMenu);
  }
}

}  // namespace

void cGame::paintResultsPanel(int32_t centreX, int32_t top, int32_t width) {
  javax_microedition_lcdui_Graphics* g = graphics();
  const cGameMenuStatics& m = menu();
  // The white box stands 9 pixels out on both sides of the grey area. For centre 400 and width 322
  // it runs from 230 and is 340 wide, the grey starting at 239.
  int32_t x0 = centreX - width / 2 - 9;
  g->setClip(x0, top - 9, width + 18, m.menuBoxHeight);
  g->setColor(0xFFFFFF);
  g->fillRect(x0, top - 9, width + 18, m.menuBoxHeight);
  // The outline needs the wider clip: drawRect covers one pixel more than its width and height,
  // and the box's own clip would cut off the right and bottom edges.
  clipToScreen();
  g->setColor(0);
  g->drawRect(x0, top - 9, width + 18, m.menuBoxHeight);
  g->setColor(0x8F8F8F);
  g->fillRect(centreX - width / 2, top + 37, width, m.menuItemsHeight);
}

void cGame::updateLevelResults() {
  cGameMenuStatics& m = menu();
  if (loopState().frameCounter == 1) {
    // The level's data goes before the menu sprites, dropped when the level was loaded, are read
    // again.
    unloadLevel();
    reloadMenuSprites();
    storeWhenHigher(SaveRecord::kLevelStat5 + 2 * level(), stat(5));
  }
  game().redraw = true;
  paintMenuBackground();
  // Keeps the box centred while it grows: a height of 65 gives a top of 140, the full 305 a top of
  // 20.
  int32_t top = (305 - m.menuBoxHeight) / 2 + 20;
  paintResultsPanel(400, top, 322);
  if (Brevix* sheet = interfaceSprite(2)) sheet->paintFrame(graphics(), 48, 400, top, 0, 0, 0);
  selectPalette(game().font, 0);
  drawText(getText(0, GameText::kResultsTitle), 400, top + 6, Anchor::kTop | Anchor::kHCenter);

  if (m.menuItemsHeight < kPanelOpen) {
    // The box follows the inner height from before this frame's growth, so the last step goes from
    // 240 to 250 with a box of 240 + 65 = 305, the value set below.
    m.menuBoxHeight = m.menuItemsHeight + 65;
    m.menuItemsHeight += 10;
    if (m.menuItemsHeight >= kPanelOpen) {
      m.menuItemsHeight = kPanelOpen;
      m.menuBoxHeight = 305;
      loopState().frameCounter = 1;  // the rows count from here
    }
    return;
  }

  int32_t score = paintRows();
  // All five rows are in by frame 9, so the total shown from frame 11 is the finished score.
  if (loopState().frameCounter > 10) {
    drawText(getText(0, GameText::kResultTotal), 259, 260, Anchor::kTop | Anchor::kLeft);
    drawText(formatThousands(score), 541, 260, Anchor::kTop | Anchor::kRight);
  }
  // The last level has no second label, as moveOn ignores the back key there.
  paintSoftKeys(getText(0, GameText::kSoftKeyOk), level() < kLastLevel ? getText(0, GameText::kSoftKeyNext) : nullptr);

  if (!isKeyPressed(kConfirmMask)) return;
  if (loopState().frameCounter < 11) {
    // Frame 10 is past the start of every row, and the total follows as the count goes on. Storing
    // needs a press at frame 11 or later, so a partial score is never saved.
    loopState().frameCounter = 10;  // the first press shows every row
    return;
  }
  // The order matters: the results belong to the old level, moveOn then changes the level and the
  // progress, and saveGame comes last so that it writes both.
  storeResults(score);
  moveOn();
  saveGame(true);
  if (loopState().gameState == GameState::kMainMenu) openMenu(0);
}

namespace {

void paintEndingText() {
  cGameScreenStatics& s = screens();
  cGame::paintScrollingText(game().font, 0, s.endingText, 400, 52, 780, 426, 0, Anchor::kHCenter, true);
}

// The fade runs through a pause, the title, the rising text, and a fade to white.
void stepEnding() {
  // Ranges of one counter choose the part: up to 10 nothing is drawn, 11 to 20 shows the title,
  // the text follows, and past 415 the ending gives way to the next state.
  cGameScreenStatics& s = screens();
  int32_t& fade = s.endingFade;
  if (fade < 1) {
    fade = 1;
  } else if (fade <= 10) {
    ++fade;
  } else if (fade <= 20) {
    drawText(cGame::getText(0, GameText::kTheEnd), 400, 240, Anchor::kHCenter | Anchor::kVCenter);
    ++fade;
  } else if (fade <= 29) {
    paintEndingText();
  } else if (fade <= 415) {
    // The text runs at one step a frame up to 160, then the fade takes 20 a frame: 160, 180 and so
    // on to 420, which ends it. During the fade the scroll speed is 0 and the position is moved by
    // hand, one a frame.
    if (fade < 160) {
      ++fade;
    } else {
      fade += 20;
      ++s.textScrollPos;
      s.textScrollSpeed = 0;
    }
    paintEndingText();
  } else {
    s.endingText = nullptr;
    statics<cGameHudStatics>().curtainHeight = 0;
    cGame::setGameState(GameState::kFadingText);
  }
}

}  // namespace

void cGame::updateEnding() {
  cGameScreenStatics& s = screens();
  int32_t& curtain = statics<cGameHudStatics>().curtainHeight;
  javax_microedition_lcdui_Graphics* g = graphics();
  clipToScreen();
  // First the curtain closes from top and bottom, 20 a frame, so twelve frames from 0. Each of
  // these frames also sets the fade, the scroll position and the text, so the sequence after it
  // starts from known values.
  if (curtain < 240) {
    curtain += 20;
    g->setColor(0);
    g->fillRect(0, 0, kScreenWidth, curtain);
    g->fillRect(0, kScreenHeight - curtain, kScreenWidth, curtain);
    s.endingFade = 0;
    s.textScrollPos = 230;
    auto* text = newObject<StringBuffer>(16);
    if (text)
      s.endingText = text->append(getText(0, GameText::kTheEnd))
                         ->append(StringPool::get(StringPoolIndex::kStrEndingSeparator))
                         ->append(getText(0, GameText::kEndingText))
                         ->toString();
    return;
  }
  // Black up to 160, then lighter with the fade: 260 gives 100, and 415 gives 255, full white,
  // just where stepEnding stops.
  int32_t grey = s.endingFade < 160 ? 0 : std::min(s.endingFade - 160, 255);
  g->setColor(grey << 16 | grey << 8 | grey);
  g->fillRect(0, 0, kScreenWidth, kScreenHeight);
  selectPalette(game().font, 0);
  stepEnding();
  // Checked after the step, which may have left this state. The skip key is offered only while the
  // fade to white has not begun.
  if (loopState().gameState != GameState::kEnding || s.endingFade >= 160 || s.endingFade < 1) return;
  paintSoftKeys(nullptr, getText(0, GameText::kSoftKeySkip));
  // Skipping jumps to the start of the fade to white, so the ending still closes the usual way.
  if (isKeyPressed(KeyBits::kRightSoftKey)) s.endingFade = 160;
}
