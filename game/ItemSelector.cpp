// The item selector at the bottom right: a button showing the current item, which the player's
// item cycling opens into a column of slots. The column slides up, stays while it is browsed
// and slides back down, selecting the highlighted item, a fixed time after the last key.

#include <algorithm>

#include "framework/Brevix.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

constexpr int32_t kHudSprite = 13;
constexpr int32_t kButtonAnim = 50;     // the closed selector's button; also an ordinary slot's size
constexpr int32_t kHighlightAnim = 51;  // the highlighted slot, square
constexpr int32_t kSlotAnim = 52;       // an ordinary slot, and the button while pressed
constexpr int32_t kRight = 798;
constexpr int32_t kBottom = 478;
constexpr int32_t kSlideStep = 25;
constexpr int32_t kOverlap = 3;  // neighbouring slots share this many pixels

constexpr int32_t kOpenFrames = 25;
constexpr int32_t kFireFrames = 8;
constexpr int32_t kBrowseUntil = 9;  // keys count only while the timer is at least this

namespace Mode {
constexpr int32_t kClosed = 0, kOpening = 1, kClosing = 2, kOpen = 3;
}

cGameHudStatics& hud() { return statics<cGameHudStatics>(); }

int32_t slotHeight(int32_t slot) {
  return slot == hud().selectedItemSlot ? cGame::hudFrameWidth(kHighlightAnim) : cGame::hudFrameHeight(kButtonAnim);
}

// The HUD animation of an item's icon: by the lowest bit of the item, the small one 6 further on.
int32_t iconAnim(int32_t item, bool small) {
  int32_t bit = 0;
  while (bit < 6 && !(item & (1 << bit))) ++bit;
  if (bit == 6) bit = 0;
  IntArray* anims = hud().itemIconAnims;
  int32_t index = bit + (small ? 6 : 0);
  return anims && index < anims->length ? (*anims)[index] : -1;
}

void paintAnim(int32_t anim, int32_t frame, int32_t x, int32_t y) {
  if (Brevix* sprite = cGame::getSprite(kHudSprite))
    sprite->paintAnimFrame(statics<cGameStatics>().frameGraphics, anim, frame, x, y, 0, 0, 0);
}

// One slot with its icon, its bottom edge at y.
void paintSlot(int32_t slot, int32_t y, int32_t highlightFrame) {
  int32_t item = (*hud().itemSlots)[slot];
  if (slot == hud().selectedItemSlot) {
    int32_t w51 = cGame::hudFrameWidth(kHighlightAnim);
    paintAnim(kHighlightAnim, highlightFrame, kRight, y);
    paintAnim(iconAnim(item, false), 0, 795 - w51 / 2, y - w51 / 2 - 2);
  } else {
    int32_t h50 = cGame::hudFrameHeight(kButtonAnim);
    paintAnim(kSlotAnim, 0, kRight, y);
    paintAnim(iconAnim(item, true), 0, 795 - cGame::hudFrameWidth(kButtonAnim) / 2, y - h50 / 2 - 2);
  }
}

// The closed selector: a button that a tap turns into the '*' key.
void paintButton() {
  int32_t w50 = cGame::hudFrameWidth(kButtonAnim), h50 = cGame::hudFrameHeight(kButtonAnim);
  int32_t left = kRight - w50, top = kBottom - h50;
  paintAnim(cGame::isPointerInRect(left, top, w50, h50) ? kSlotAnim : kButtonAnim, 0, kRight, kBottom);
  paintAnim(iconAnim(statics<cOmbristStatics>().currentItem, false), 0, 795 - w50 / 2, 476 - h50 / 2);
  if (cGame::isTapInRect(left, top, w50, h50)) cGame::pressTouchKey(KeyBits::kStar);
}

// Slots 1 and up move by one step towards `bottom` of each; true once one of them got there.
bool slideSlots(bool up) {
  cGameHudStatics& h = hud();
  for (int32_t i = 1; i < h.itemSlotCount; ++i) {
    int32_t& y = (*h.itemSlotY)[i];
    int32_t target = up ? (*h.itemSlotTargetY)[i] : kBottom;
    y = up ? std::max(y - kSlideStep, target) : std::min(y + kSlideStep, target);
    if (y == target) return true;
  }
  return false;
}

void browse() {
  cGameHudStatics& h = hud();
  if (--h.itemBlinkTimer >= kBrowseUntil) {
    if (cGame::isKeyPressed(KeyBits::kDownMask)) {
      h.selectedItemSlot = (h.selectedItemSlot == 0 ? h.itemSlotCount : h.selectedItemSlot) - 1;
      h.itemBlinkTimer = kOpenFrames;
    }
    if (cGame::isKeyPressed(KeyBits::kUpMask)) {
      h.selectedItemSlot = h.selectedItemSlot + 1 >= h.itemSlotCount ? 0 : h.selectedItemSlot + 1;
      h.itemBlinkTimer = kOpenFrames;
    }
    if (cGame::isKeyPressed(KeyBits::kFireMask)) {
      h.itemBlinkTimer = kFireFrames;
      return;
    }
  }
  if (h.itemBlinkTimer > 0) return;
  h.itemSelectorMode = Mode::kClosing;
  h.itemBlinkTimer = 0;
  if (auto* player = static_cast<cOmbrist*>(statics<cGameActorStatics>().player))
    cOmbrist::selectItem(player, (*h.itemSlots)[h.selectedItemSlot]);
}

}  // namespace

// Every slot starts at the bottom; the open column stacks upward from the highlighted item's slot
// size and the others'.
void cGame::layoutItemSelector() {
  cGameHudStatics& h = hud();
  int32_t item = statics<cOmbristStatics>().currentItem;
  for (int32_t i = 0; i < h.itemSlotY->length; ++i) (*h.itemSlotY)[i] = kBottom;
  h.selectedItemSlot = 0;
  for (int32_t i = 0; i < h.itemSlotCount; ++i)
    if ((*h.itemSlots)[i] == item) h.selectedItemSlot = i;
  int32_t y = kBottom;
  for (int32_t i = 0; i < h.itemSlotCount; ++i) {
    (*h.itemSlotTargetY)[i] = y;
    y -= slotHeight(i) - kOverlap;
  }
  h.itemSelectorMode = Mode::kOpening;
}

void cGame::updateItemSelector() {
  cGameHudStatics& h = hud();
  switch (h.itemSelectorMode) {
    case Mode::kOpening:
      if (h.itemSlotCount >= 2 && slideSlots(true)) {
        h.itemBlinkTimer = kOpenFrames;
        h.itemSelectorMode = Mode::kOpen;
      }
      break;
    case Mode::kClosing:
      if (h.itemSlotCount >= 2 && slideSlots(false)) h.itemSelectorMode = Mode::kClosed;
      break;
    case Mode::kOpen: browse(); break;
    default: break;
  }
}

void cGame::paintItemSelector() {
  cGameHudStatics& h = hud();
  switch (h.itemSelectorMode) {
    case Mode::kClosed: paintButton(); break;
    case Mode::kOpening:
    case Mode::kClosing:
      for (int32_t i = 0; i < h.itemSlotCount; ++i)
        if (i != h.selectedItemSlot) paintSlot(i, (*h.itemSlotY)[i], 0);
      if (h.selectedItemSlot < h.itemSlotCount) paintSlot(h.selectedItemSlot, (*h.itemSlotY)[h.selectedItemSlot], 0);
      break;
    case Mode::kOpen: {
      // The highlight blinks while the selector is about to close.
      int32_t blink = h.itemBlinkTimer < kBrowseUntil && h.itemBlinkTimer % 2 == 0 ? 1 : 0;
      int32_t y = kBottom;
      for (int32_t i = 0; i < h.itemSlotCount; ++i) {
        paintSlot(i, y, i == h.selectedItemSlot ? blink : 0);
        y -= slotHeight(i) - kOverlap;
      }
      break;
    }
    default: break;
  }
}
