// The stylus: touches become the keypad's key bits (a 3 x 3 grid of the keys 1..9 on the pad or
// around the player), plus the rectangle tests every screen uses and the soft-key bars.

#include "game/cGame.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/Promotion.h"
#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "runtime/Array.h"

namespace {

cGameKeyStatics& keys() { return statics<cGameKeyStatics>(); }

constexpr int32_t kSoftKeyBarTop = 428;
constexpr int32_t kBarPieceWidth = 9;
constexpr int32_t kSoftKeyBarPiece = 37;
constexpr int32_t kSoftKeyBarCap = 36;

// The zones work only in play: in gameplay, and in the popups that let play go on.
bool zonesActive() {
  int32_t state = statics<KSLibLoopStatics>().gameState;
  int32_t popupType = statics<cGameHudStatics>().popupType;
  return state == GameState::kGameplay || (state == GameState::kPopup && (popupType == 8 || popupType == 10));
}

bool inSoftKeyCorner(int32_t x, int32_t y) {
  const cGameKeyStatics& k = keys();
  return y >= kSoftKeyBarTop && (x <= k.softKeyLeftWidth || x >= cGame::kScreenWidth - k.softKeyRightWidth);
}

}  // namespace

void cGame::pointerPressed(int x, int y) {
  int32_t zone = getTouchZone(x, y);
  if (zone != -1) pressTouchKey(2 << zone);
  keys().pointerPendingX = x;
  keys().pointerPendingY = y;
  Promotion::pointerPressed(x, y);
}

void cGame::pointerDragged(int x, int y) {
  int32_t zone = getTouchZone(x, y);
  if (zone != -1 && !isKeyPressed(2 << zone)) pressTouchKey(2 << zone);
  keys().pointerPendingX = x;
  keys().pointerPendingY = y;
  Promotion::pointerDragged(x, y);
}

// A release lets go of every key, the keypad's too.
void cGame::pointerReleased(int x, int y) {
  cGameKeyStatics& k = keys();
  if (k.keysDown != 0) {
    k.keysReleasedPending |= k.keysDown;
    k.keysDown = 0;
  }
  k.pointerPendingX = k.releasePendingX = x;
  k.pointerPendingY = k.releasePendingY = y;
  k.releasedFlag = true;
  Promotion::pointerReleased(x, y);
}

void cGame::rollOverPointer() {
  cGameKeyStatics& k = keys();
  k.pointerX = k.pointerPendingX;
  k.pointerY = k.pointerPendingY;
  if (k.releasedFlag) {
    k.pointerPendingX = k.pointerPendingY = -1;
    k.releasedFlag = false;
  }
  k.tapX = k.releasePendingX;
  k.tapY = k.releasePendingY;
  k.releasePendingX = k.releasePendingY = -1;
}

int32_t cGame::getTouchZone(int32_t x, int32_t y) {
  if (!zonesActive()) return -1;
  if (x == -1 || y == -1 || y >= kScreenHeight || inSoftKeyCorner(x, y)) return -1;
  return -1;
}

// In a vertical level a diagonal zone presses the two keys it lies between.
void cGame::pressTouchKey(int32_t bits) {
  resetKeys();
  cGameKeyStatics& k = keys();
  k.keysPressedPending |= bits;
  auto& level = statics<cGameLevelStatics>();
  if (statics<KSLibLoopStatics>().gameState == GameState::kGameplay &&
      (*level.levelKinds)[level.level] == LevelKind::kVertical) {
    static constexpr struct {
      int32_t key, pair;
    } kDiagonals[] = {{0x2, 0x14}, {0x8, 0x44}, {0x80, 0x110}, {0x200, 0x140}};
    for (const auto& d : kDiagonals)
      if (k.keysPressedPending == d.key) k.keysPressedPending = d.pair;
  }
  k.keysHeld |= k.keysPressedPending;
  k.keysDown |= k.keysPressedPending;
}

bool cGame::isPointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (x == -1 && y == -1) return false;
  return left <= x && x <= left + width && top <= y && y <= top + height;
}

bool cGame::isTapInRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return isPointInRect(keys().tapX, keys().tapY, left, top, width, height);
}

bool cGame::isPointerInRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return isPointInRect(keys().pointerX, keys().pointerY, left, top, width, height);
}

// On the pad (mode 1) the middle band has no dead centre: its halves are left and right.
int32_t cGame::getGridCell(int32_t x, int32_t y, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  if (x == -1 && y == -1) return -1;
  int32_t row = y < y1 ? 0 : y > y2 ? 2 : 1;
  int32_t column = x < x1 ? 0 : x > x2 ? 2 : 1;
  if (keys().touchControlMode == 1 && y1 < y && y < y2) {
    int32_t middle = (x1 + x2) / 2;
    if (x1 < x && x <= middle) return 3;
    if (middle < x && x < x2) return 5;
  }
  return row * 3 + column;
}

bool cGame::isTapOutsideSoftKeys() {
  const cGameKeyStatics& k = keys();
  if (k.tapX == -1 && k.tapY == -1) return false;
  if (k.tapY >= 0 && k.tapY < 460) return true;
  return k.tapY >= 460 && k.tapY < kScreenHeight && k.softKeyLeftWidth <= k.tapX &&
         k.tapX <= kScreenWidth - k.softKeyRightWidth;
}

void cGame::paintSoftKeyBar(int32_t x, int32_t width, bool leftSide) {
  auto* sprite = static_cast<Brevix*>((*statics<cGameStatics>().interfaceSprites)[2]);
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  if (!sprite) return;
  int32_t px = x;
  for (; px + kBarPieceWidth < x + width; px += kBarPieceWidth)
    sprite->paintFrame(g, kSoftKeyBarPiece, px, kSoftKeyBarTop, 0, 0, 0);
  sprite->paintFrame(g, kSoftKeyBarPiece, x + width - kBarPieceWidth, kSoftKeyBarTop, 0, 0, 0);
  if (leftSide)
    sprite->paintFrame(g, kSoftKeyBarCap, width, kSoftKeyBarTop, 0, 0, 0);
  else
    sprite->paintFrame(g, kSoftKeyBarCap, x, kSoftKeyBarTop, 1, 0, 0);
}
