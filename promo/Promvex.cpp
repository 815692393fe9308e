/*
 * Runs a paged promotion screen as a state machine that the caller drives through update and
 * paint. initialize sets the layout and loads the data once, enter picks a source and starts
 * loading, and update then loads step by step, browses the pages and returns true at the end.
 * Opening a link takes both halves: update leaves the address in pendingUrl, and the next paint
 * acts on it. The state is class-wide, so there is one screen at a time, and initialize has to
 * come before enter.
 */
#include "promo/Promvex.h"

#include <algorithm>

#include "platform/Command.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/System.h"

using namespace StringPoolIndex;
using namespace promvex;

namespace {

constexpr int32_t kLineWidthSlots = 10;
constexpr int32_t kProgressBarHeight = 6;

}  // namespace

void PromvexStatics::clinit() {
  softKeyMarginLeft = softKeyMarginRight = 2;
  linkColour = 0xCF0900;
  // Below the 2 that turnPage asks for, so pages can't turn while this value stands.
  enabledCount = -1;
  imageCount = PromvexPackFormat::kCommonImageCount;
  packVersion = StringPool::get(kStrEmpty);
  variantFlags = newBoolArray(1);
  variantPageSteps = newIntArray(1);
  lowStepCounter = -1;
  highStepCounter = 8;
  glyphExtraBytes = 0;
  glyphXOffset = 0;
  glyphYOffset = 1;
  glyphWidthOffset = 2;
  glyphHeightOffset = 3;
  // While this is empty, start refuses every index and enter goes straight to the leaving state.
  sourceIds = newObjectArray(0, 0);  // pack entry 0 gives the sources
  portalUrl = StringPool::get(kStrEmpty);
  directLinkMode = 0;
  linkAreaX = linkAreaY = linkAreaW = linkAreaH = -1;
}

void* Promvex::getInterface(int classIndex) {
  // Each interface base has its own place inside the object, so the cast adjusts the pointer; a
  // plain this could be the wrong address.
  if (classIndex == ClassIndex::kRunnable) return static_cast<java_lang_Runnable*>(this);
  if (classIndex == ClassIndex::kCommandListener) return static_cast<javax_microedition_lcdui_CommandListener*>(this);
  return nullptr;
}

void Promvex::commandAction(javax_microedition_lcdui_Command* command, javax_microedition_lcdui_Displayable*) {
  auto& p = statics<PromvexStatics>();
  if (!p.commandMode || !command) return;
  // A command runs a full extra update in whatever state is current, and the result is dropped.
  // While browsing, back only sets the leaving state; a later update call cleans up and returns
  // true.
  if (command == p.okCommand) update(PromvexKey::kSelect);
  else if (command == p.backCommand) update(PromvexKey::kBack);
}

void Promvex::initialize(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Displayable* canvas,
                         int32_t width, int32_t height, Object* commandOwner) {
  auto& p = statics<PromvexStatics>();
  p.screenWidth = width;
  p.screenHeight = height;
  p.halfWidth = width >> 1;
  p.halfHeight = height >> 1;
  // Integer percentages: a height of 320 gives 16, 160 and 297.
  p.topY = height * 5 / 100;
  p.middleY = height / 2;
  p.bottomY = height * 93 / 100;
  // A stored midlet marks the module as initialised, so a repeated call refreshes the layout above
  // but loads nothing. Without a canvas nothing is stored, and a later call can still finish the
  // work.
  if (p.midlet || !canvas) return;
  if (commandOwner) {
    p.commandMode = 1;
    if (!p.listener) p.listener = newObject<Promvex>();
  }
  p.midlet = midlet;
  loadData();
}

void Promvex::enter(String* loadingText, int32_t sourceIndex) {
  auto& p = statics<PromvexStatics>();
  p.key = PromvexKey::kNone;
  p.touchedKey = PromvexKey::kNone;
  p.useStoredKey = 1;  // the key that opened the screen does not act on it
  p.directLinkMode = 0;
  start(loadingText, sourceIndex);
  if (!p.active) {
    // No such source: the first update leaves again.
    p.state = PromvexState::kLeaving;
    return;
  }
  // Enough steps for every entry step and the index drop, however few pages there are.
  p.loadingStepCount = std::max(p.pageCount + 4, p.dropIndexStep + 1);
  ensureRecordStore();
  // Replaces the 0 set by start, and stays -1 when no page is enabled.
  p.currentPage = -1;
  for (int32_t page = 0; page < lengthOf(p.entryEnabled); ++page) {
    if (flagAt(p.entryEnabled, page)) {
      p.currentPage = page;
      break;
    }
  }
}

void Promvex::start(String* loadingText, int32_t sourceIndex) {
  auto& p = statics<PromvexStatics>();
  // Returns before active is set, which is how enter notices the refusal.
  if (sourceIndex < 0 || sourceIndex >= lengthOf(p.sourceIds)) return;
  p.loadingStep = -1;
  p.sourceIndex = sourceIndex;
  p.loadingText = loadingText;
  p.state = PromvexState::kLoading;
  p.currentPage = 0;
  p.scrollTop = p.selectedRow = 0;
  p.lineWidths = newIntArray(kLineWidthSlots);
  p.active = 1;
  p.systemFont = javax_microedition_lcdui_Font::getFont(0, 0, javax_microedition_lcdui_Font::kSizeSmall);
}

namespace {

// Steps the current page by `step` (wrapping) to the next enabled page.
void turnPage(int32_t step) {
  auto& p = statics<PromvexStatics>();
  if (p.enabledCount < 2 || p.pageCount < 1) return;
  // At most one full round, so the loop ends even when no flag is set.
  for (int32_t tries = 0; tries < p.pageCount; ++tries) {
    // Adding pageCount keeps the sum from going negative: from page 0 of 3, step -1 gives (0 - 1 +
    // 3) % 3 = 2.
    p.currentPage = (p.currentPage + step + p.pageCount) % p.pageCount;
    if (flagAt(p.entryEnabled, p.currentPage)) break;
  }
  (step < 0 ? p.prevPressed : p.nextPressed) = 1;
  p.scrollTop = p.selectedRow = 0;
  Promvex::enterPage();
}

void browse(int32_t key) {
  auto& p = statics<PromvexStatics>();
  switch (key) {
    case PromvexKey::kUp:
      if (!p.listMode || p.selectedRow < 1) return;
      if (--p.selectedRow < p.scrollTop) --p.scrollTop;
      return;
    case PromvexKey::kDown:
      if (!p.listMode || p.selectedRow >= p.listLength - 1) return;
      // With 5 visible rows and scrollTop 0, moving from row 4 to row 5 makes the difference 5, so
      // scrollTop becomes 1 and rows 1 to 5 show.
      if (++p.selectedRow - p.scrollTop >= p.visibleRows) ++p.scrollTop;
      return;
    case PromvexKey::kPrevious: turnPage(-1); return;
    case PromvexKey::kNext: turnPage(1); return;
    case PromvexKey::kSelect:
    case PromvexKey::kLink: p.state = PromvexState::kOpening; return;
    case PromvexKey::kBack: p.state = PromvexState::kLeaving; return;
    default: return;
  }
}

bool leave() {
  auto& p = statics<PromvexStatics>();
  Promvex::releaseResources(true);
  if (p.commandMode) p.okCommand = p.backCommand = nullptr;
  p.active = 0;
  return true;
}

}  // namespace

bool Promvex::update(int32_t key) {
  auto& p = statics<PromvexStatics>();
  // The direct link bypasses the page states: the caller is kept waiting only while a link was
  // found and the state isn't leaving.
  if (p.directLinkMode) return !p.directLinkFound || p.state == PromvexState::kLeaving;
  if (!p.enabled) return true;
  // Works once: the first update after enter keeps the stored kNone and ignores its argument, but
  // still runs its state.
  if (p.useStoredKey) p.useStoredKey = 0;
  else p.key = key;
  switch (p.state) {
    case PromvexState::kLoading:
      // The count is exclusive. With 3 pages and dropIndexStep 9 it is max(7, 10) = 10, so steps
      // -1 to 9 run, one per update, and the twelfth call enters the page.
      if (p.loadingStep < p.loadingStepCount) {
        loadStep(p.loadingStep);
      } else {
        p.state = PromvexState::kBrowsing;
        enterPage();
      }
      ++p.loadingStep;
      return false;
    case PromvexState::kBrowsing: browse(p.key); return false;
    case PromvexState::kReloading:
      // Reloads the current page through its one load step within a single call, then resumes
      // browsing without enterPage.
      releaseResources(false);
      p.loadingStep = pageLoadStep(p.currentPage);
      loadStep(p.loadingStep);
      p.state = PromvexState::kBrowsing;
      return false;
    case PromvexState::kConfirming:
      if (p.key == PromvexKey::kSelect) {
        // The state stays at confirming; the next paint finds pendingUrl and opens it before
        // drawing anything.
        p.pendingUrl = p.confirmUrl;
      } else if (p.key == PromvexKey::kBack) {
        p.state = PromvexState::kBrowsing;
        p.confirmUrl = nullptr;
      }
      return false;
    case PromvexState::kLeaving: return leave();
    case PromvexState::kOpening:
      // An address already waiting for paint is not built again.
      if (!p.pendingUrl) buildPageLink();
      return false;
    default: return false;
  }
}

namespace {

void paintLoading(javax_microedition_lcdui_Graphics* g) {
  auto& p = statics<PromvexStatics>();
  g->setColor(0);
  g->fillRect(0, 0, p.screenWidth, p.screenHeight);
  Promvex::drawProgressBar(g, p.halfHeight, p.screenWidth * 3 / 4, p.loadingStep, p.loadingStepCount);
  String* text = p.loadingText ? p.loadingText->trim() : nullptr;
  if (text && !text->equals(poolText(kStrEmpty))) {
    g->setColor(0xFFFFFF);
    g->drawString(p.loadingText, p.halfWidth, p.halfHeight - 5, Anchor::kHCenter | Anchor::kBottom);
  }
}

void paintReloading(javax_microedition_lcdui_Graphics* g) {
  auto& p = statics<PromvexStatics>();
  int32_t fh = p.systemFont ? p.systemFont->getHeight() : 0;
  g->setColor(0x0000FF);
  // The band surrounds the baseline at halfHeight: with a font height of 16 and halfHeight 160 it
  // covers rows 139 to 170.
  g->fillRect(0, p.halfHeight - fh - 5, p.screenWidth, 2 * fh);
  g->setColor(0xFFFFFF);
  g->drawString(p.loadingText, p.halfWidth, p.halfHeight, Anchor::kHCenter | Anchor::kBaseline);
}

void paintConfirm(javax_microedition_lcdui_Graphics* g) {
  auto& p = statics<PromvexStatics>();
  Promvex::paintPage(g);
  // Leaves the middle fifth for the box: a height of 320 gives b = 128 and h = 64.
  int32_t b = p.screenHeight * 40 / 100;
  int32_t h = p.screenHeight - 2 * b;
  Promvex::fillTranslucent(g, 0, b, p.screenWidth, h, static_cast<int32_t>(0xF2DFDFDF));
  g->setColor(0x0099FF);
  // drawRect covers one pixel more than the width and height it is given, hence -1 here and -3 for
  // the second frame one pixel inside.
  g->drawRect(0, b, p.screenWidth - 1, h - 1);
  g->drawRect(1, b + 1, p.screenWidth - 3, h - 3);
  Promvex::drawText(p.confirmText, g, p.halfWidth, p.halfHeight, Anchor::kHCenter | Anchor::kVCenter);
  Promvex::drawSoftKeys(g);
}

}  // namespace

void Promvex::paint(javax_microedition_lcdui_Graphics* g) {
  auto& p = statics<PromvexStatics>();
  if (!g || (!p.enabled && !p.directLinkMode)) return;
  // Tested before the mode and state, so a waiting address is opened for a direct link too.
  if (p.pendingUrl) {
    openUrlAndExit();
    return;
  }
  if (p.directLinkMode) return;
  setClipClamped(g, 0, 0, p.screenWidth, p.screenHeight);
  switch (p.state) {
    case PromvexState::kLoading: paintLoading(g); return;
    case PromvexState::kBrowsing:
      paintPage(g);
      // The button blinks, half a second on in every second, and stays while touched.
      if (java_lang_System::currentTimeMillis() % 1000 > 500 || p.touchedKey == PromvexKey::kLink) drawLinkButton(g);
      return;
    case PromvexState::kReloading: paintReloading(g); return;
    case PromvexState::kConfirming: paintConfirm(g); return;
    default: return;
  }
}

void Promvex::setClipClamped(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto& p = statics<PromvexStatics>();
  g->setClip(std::max(x, 0), std::max(y, 0), std::min(w, p.screenWidth), std::min(h, p.screenHeight));
}

void Promvex::drawProgressBar(javax_microedition_lcdui_Graphics* g, int32_t y, int32_t w, int32_t step, int32_t count) {
  auto& p = statics<PromvexStatics>();
  step = std::min(step, count);
  int32_t x = (p.screenWidth - w) / 2;
  g->setColor(0xFFFFFF);
  g->drawRect(x, y, w, kProgressBarHeight);
  // Avoids dividing by zero below; the empty outline is still drawn.
  if (count <= 0) return;
  g->setColor(0xFF0000);
  // The +1 makes a full bar leave an even one-pixel gap inside the outline. For w = 180, step 5 of
  // 10 gives 176 * 5 / 10 + 1 = 89 pixels, and a full bar 177.
  g->fillRect(x + 2, y + 2, (w - 4) * step / count + 1, 3);
}

void Promvex::fillTranslucent(javax_microedition_lcdui_Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t argb) {
  if (w < 1 || h < 1) return;
  // fillRect can't blend, so the area is drawn as an array of equal pixels whose top byte is the
  // alpha. Every call allocates w * h entries, so the cost grows with the area.
  IntArray* pixels = newIntArray(w * h);
  if (!pixels) return;
  for (int32_t i = 0; i < w * h; ++i) (*pixels)[i] = argb;
  g->drawRGB(pixels, 0, w, x, y, w, h, true);
}
