// The hidden developer switches: nine five-key sequences typed on the keypad, and the frame-rate
// overlay they switch on.

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameDebugStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/Runtime.h"
#include "runtime/classlib/System.h"

namespace {

// Turns typed key sequences and screen taps into flips of the debug switches, and paints what two
// of those switches show. detectDebugKeys follows the sequences and hands the index of a completed
// one to runDebugFunction. updateDebugPanel reaches some of the same switches by touch once the
// panel is open. The switches live in the debug and player statics, so both routes flip the same
// flags, and paintDebugPanel and paintOverlays just read them while painting.
cGameDebugStatics& debug() { return statics<cGameDebugStatics>(); }

void toggle(bool& flag) { flag = !flag; }
void toggle(uint8_t& flag) { flag = !flag; }

// The function number is the completed sequence's index in debugSequences, so the cases here and
// the order of that table have to change together. A number outside 0..8 does nothing.
void runDebugFunction(int32_t function) {
  cGameDebugStatics& d = debug();
  cOmbristStatics& player = statics<cOmbristStatics>();
  switch (function) {
    case 0: toggle(player.debugInvincible); break;
    case 1: toggle(d.debugKeysOn); break;
    case 2: toggle(d.debugCollisionMap); break;
    case 3: toggle(d.debugBoxes); break;
    case 4: toggle(d.fpsShown); break;
    // The results and the failure message unload and paint the level: only while one is played.
    case 5:
      if (!statics<cGameActorStatics>().player) break;
      cGame::setGameState(GameState::kLevelResults);
      statics<KSLibLoopStatics>().frameCounter = 1;  // the results' first-frame step runs now
      break;
    case 6:
      if (statics<cGameActorStatics>().player) cGame::setGameState(GameState::kFailureMessage);
      break;
    case 7: toggle(d.allLevelsOpen); break;
    case 8: toggle(d.memoryShown); break;
    default: break;
  }
}

// Sequences that share their first keys are followed together: the search goes on from the
// current candidate to the later ones.
bool advanceSequences() {
  // debugSequenceIndex is the current candidate and debugKeyCount the number of its keys already
  // matched. Just the key at that position is compared. With candidate 0 and two keys matched, a
  // third key that fits sequence 3 first makes the index 3 and the count 3. Earlier sequences are
  // not tried again, so the table's order matters.
  cGameDebugStatics& d = debug();
  int32_t pressed = statics<cGameKeyStatics>().keysPressed;
  for (int32_t i = d.debugSequenceIndex; i < cGameDebugStatics::kSequenceCount; ++i) {
    IntArray* sequence = static_cast<IntArray*>((*d.debugSequences)[i]);
    // Each entry is a bit mask, so another key pressed in the same frame does not spoil the match.
    if (pressed & (*sequence)[d.debugKeyCount]) {
      d.debugSequenceIndex = i;
      ++d.debugKeyCount;
      return true;
    }
  }
  return false;
}

}  // namespace

void cGame::detectDebugKeys() {
  cGameDebugStatics& d = debug();
  if (!d.debugSequences) return;
  // Once the debug keys are on, star is taken here and returns, so it neither advances nor resets
  // a sequence in progress.
  if (d.debugKeysOn && isKeyPressed(KeyBits::kStar)) {
    toggle(statics<cOmbristStatics>().debugFreeMove);
    return;
  }
  // A frame without input keeps the progress, however long the pause. A wrong key clears it and is
  // not tested again as the first key of a new sequence.
  if (!advanceSequences() && isAnyInput()) d.debugSequenceIndex = d.debugKeyCount = 0;
  if (d.debugKeyCount < cGameDebugStatics::kSequenceLength) return;
  int32_t function = d.debugSequenceIndex;
  // The index is copied before the reset, and the reset comes before the function runs, so the
  // next frame starts from the first sequence whatever the function does.
  d.debugSequenceIndex = d.debugKeyCount = 0;
  runDebugFunction(function);
  playSound(15, 1);
  resetKeys();
}

namespace {

// The hidden panel opens after five taps in a row on the top-left corner.
constexpr int32_t kPanelTaps = 5;
constexpr int32_t kCornerSize = 60;
constexpr int32_t kButtonY = 20;
constexpr int32_t kButtonSize = 60;
constexpr int32_t kButtonX[] = {70, 140, 210, 280};

// Each flag is flipped on its own: if one overlay is on and the other off, they swap and do not
// become equal.
void toggleOverlays() {
  cGameDebugStatics& d = debug();
  toggle(d.fpsShown);
  toggle(d.memoryShown);
}

void pressPanelButton(int32_t button) {
  cOmbristStatics& player = statics<cOmbristStatics>();
  switch (button) {
    case 0: toggle(player.debugFreeMove); break;
    case 1: toggle(player.debugInvincible); break;
    case 2: toggleOverlays(); break;
    case 3: toggle(debug().allLevelsOpen); break;
    default: break;
  }
}

// Red text marks a switch that is on, black one that is off.
void drawLabel(javax_microedition_lcdui_Graphics* g, int32_t text, bool on, int32_t x) {
  g->setColor(on ? 0xFF0000 : 0);
  g->drawString(StringPool::get(text), x, kButtonY, Anchor::kTop | Anchor::kLeft);
}

}  // namespace

void cGame::updateDebugPanel() {
  cGameDebugStatics& d = debug();
  cGameKeyStatics& keys = statics<cGameKeyStatics>();
  // Both coordinates at -1 mean no tap, so idle frames between taps leave the count alone.
  if (keys.tapX == -1 && keys.tapY == -1) return;
  if (!d.debugPanelShown) {
    // A tap elsewhere sets the count back to 0. The tap that opens the panel returns below, so it
    // cannot press a button as well.
    keys.debugTapCount = isTapInRect(0, 0, kCornerSize, kCornerSize) ? keys.debugTapCount + 1 : 0;
    if (keys.debugTapCount >= kPanelTaps) d.debugPanelShown = true;
    return;
  }
  // Cleared while the panel is open, so after closing it five new taps are needed to open it.
  keys.debugTapCount = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (isTapInRect(kButtonX[i], kButtonY, kButtonSize, kButtonSize)) pressPanelButton(i);
  // This corner closes the panel. It starts at x 740, well clear of the last button, which ends at
  // 340.
  if (isTapInRect(740, 0, 60, 60)) d.debugPanelShown = false;
}

void cGame::paintDebugPanel() {
  cGameDebugStatics& d = debug();
  if (!d.debugPanelShown) return;
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  // The clip belongs to the shared frame graphics, so it is saved here and put back after the
  // labels.
  int32_t clipX = g->getClipX(), clipY = g->getClipY(), clipW = g->getClipWidth(), clipH = g->getClipHeight();
  g->setClip(0, 0, kScreenWidth, kScreenHeight);
  g->setColor(0x00FF00);
  for (int32_t x : kButtonX) g->fillRect(x, kButtonY, kButtonSize, kButtonSize);
  const cOmbristStatics& player = statics<cOmbristStatics>();
  drawLabel(g, StringPoolIndex::kStrDebugFreeMove, player.debugFreeMove, kButtonX[0]);
  drawLabel(g, StringPoolIndex::kStrDebugInvincible, player.debugInvincible, kButtonX[1]);
  // The third label reads as on when both overlays are shown; with one of them it reads as off.
  bool overlays = d.fpsShown && d.memoryShown;
  drawLabel(g, overlays ? StringPoolIndex::kStrDebugOverlaysOn : StringPoolIndex::kStrDebugOverlaysOff, overlays,
            kButtonX[2]);
  drawLabel(g, StringPoolIndex::kStrDebugPanel5, d.allLevelsOpen, kButtonX[3]);
  g->setClip(clipX, clipY, clipW, clipH);
}

namespace {

// An overlay line in the text font, or the system font at `systemX` before the font is loaded.
void drawOverlayText(javax_microedition_lcdui_Graphics* g, StringBuffer* text, int32_t x, int32_t systemX) {
  String* line = text->toString();
  if (Brevix* font = statics<cGameStatics>().textFont)
    font->drawString(g, line, x, 0, Anchor::kTop | Anchor::kLeft, false);
  else
    g->drawString(line, systemX, 0, Anchor::kTop | Anchor::kLeft);
}

// Two frames in the same millisecond count as one millisecond apart.
void paintFrameRate(javax_microedition_lcdui_Graphics* g) {
  cGameStatics& game = statics<cGameStatics>();
  g->setColor(0);
  g->fillRect(0, 0, 80, 20);
  g->setColor(0xFFFFFF);
  int64_t now = java_lang_System::currentTimeMillis();
  int64_t elapsed = now - game.lastFpsTime;
  // Stored before the allocation below can fail, so a frame without text does not lengthen the
  // next measurement.
  game.lastFpsTime = now;
  if (elapsed <= 0) elapsed = 1;
  auto* text = newObject<StringBuffer>(16);
  if (!text) return;
  // The rate comes from the last interval alone, with no averaging, and the division drops the
  // fraction: 40 ms gives 25, 60 ms gives 16, and more than a second gives 0.
  text->append(StringPool::get(StringPoolIndex::kStrFps))->append(static_cast<int64_t>(1000 / elapsed));
  drawOverlayText(g, text, 0, 0);
}

// The free and the total memory of the heaps in kilobytes: "MEM free/total KB".
void paintFreeMemory(javax_microedition_lcdui_Graphics* g) {
  g->setColor(0);
  g->fillRect(600, 0, 200, 20);
  g->setColor(0xFFFFFF);
  java_lang_Runtime* runtime = java_lang_Runtime::getRuntime();
  auto* text = newObject<StringBuffer>(32);
  if (!runtime || !text) return;
  text->append(StringPool::get(StringPoolIndex::kStrMemoryFree))
      ->append(runtime->freeMemory() / 1024)
      ->append(StringPool::get(StringPoolIndex::kStrMemoryTotal))
      ->append(runtime->totalMemory() / 1024)
      ->append(StringPool::get(StringPoolIndex::kStrMemoryUnit));
  drawOverlayText(g, text, 600, 640);
}

}  // namespace

void cGame::paintOverlays() {
  const cGameDebugStatics& d = debug();
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  if (!g || (!d.fpsShown && !d.memoryShown)) return;
  // The clip is widened to the whole screen and stays so for whatever paints next.
  g->setClip(0, 0, kScreenWidth, kScreenHeight);
  if (d.fpsShown) paintFrameRate(g);
  if (d.memoryShown) paintFreeMemory(g);
}
