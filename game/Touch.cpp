// The stylus: touches become the keypad's key bits (a 3 x 3 grid of the keys 1..9 on the pad or
// around the player), plus the rectangle tests every screen uses and the soft-key bars.

#include "game/cGame.h"
#include "actors/cActor.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "game/cGameKeyStatics.h"
#include "game/cGameLevelStatics.h"
#include "game/cGameStatics.h"
#include "game/Promotion.h"
#include "framework/Brevix.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"
#include "runtime/JavaInt.h"

namespace {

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

// Both edges count as part of the corner. getTouchZone refuses these points, so a soft-key touch
// does not also press a direction.
bool inSoftKeyCorner(int32_t x, int32_t y) {
  const cGameKeyStatics& k = statics<cGameKeyStatics>();
  return y >= kSoftKeyBarTop && (x <= k.softKeyLeftWidth || x >= cGame::kScreenWidth - k.softKeyRightWidth);
}

int32_t frameWidth(Brevix* sprite, int32_t frame) { return sprite ? sprite->getFrameWidth(frame) : 0; }

// In gameplay the pause button and the item selector's button take their touches.
bool onGameplayButtons(int32_t x, int32_t y) {
  if (statics<KSLibLoopStatics>().gameState != GameState::kGameplay) return false;
  // Only the left and lower edges are tested, so the area runs on to the right and top of the
  // screen. The selector's area below works the same way towards the bottom right.
  if (x >= 750 - frameWidth(cGame::interfaceSprite(2), 46) && y < 51) return true;
  int32_t w = cGame::hudFrameWidth(51);
  return x >= 790 - w && y >= 470 - w;
}

// The on-screen pad: two action buttons, and the 3 x 3 grid with no centre.
int32_t padZone(int32_t x, int32_t y) {
  const cGameKeyStatics& k = statics<cGameKeyStatics>();
  if (cGame::isLevelKind3()) {
    // A zone is a grid cell, 0 to 8, and stands for key zone + 1: 4 is key 5 and 1 is key 2. The
    // circle centres are the corners painted by paintTouchPad plus 62, as in 640 + 62 = 702 and
    // 195 + 62 = 257, so a button must be moved in both places.
    if (cGame::isPointInRadius(x, y, 702, 257, 62)) return 4;
    if (cGame::isPointInRadius(x, y, 642, 397, 62) || cGame::isPointInRadius(x, y, 757, 397, 62)) return -1;
  } else {
    int32_t s = k.padButtonShift;
    if (cGame::isPointInRadius(x, y, 672 - s, 407, 62)) return 4;
    if (cGame::isPointInRadius(x, y, 742 - s, 307, 62)) return 1;
  }
  if (!cGame::isPointInRect(x, y, k.padX - 20, 260, 230, 230)) return -1;
  int32_t cell = cGame::getGridCell(x, y, k.padX + 56, k.padX + 133, 336, 413);
  // In pad mode getGridCell gives 4 only on the outline of the middle cell. With padX at 20, the
  // point (100, 336) does so, and it must not count as key 5.
  return cell == 4 ? -1 : cell;
}

// Around the player on screen: the action target, or the grid about the player's body.
int32_t zoneAroundPlayer(int32_t x, int32_t y) {
  cActor* player = statics<cGameActorStatics>().player;
  if (!player) return -1;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int32_t px = player->x - camera.cameraX, py = player->y - camera.cameraY;
  if (cGame::isLevelKind3() && cGame::isPointInRect(x, y, px - 22, py - 80, 45, 60)) {
    // This makes the zone lookup more than a query: a touch on this box also changes the player,
    // so getTouchZone should not be called just to test a point.
    player->offsetX = player->offsetY = -1;
    return 4;
  }
  const cGameKeyStatics& k = statics<cGameKeyStatics>();
  // The target is tried before the grid, so it wins where the two overlap. Its rectangle holds
  // level coordinates as left, top, right, bottom, hence the camera is subtracted from each.
  if (k.actionTarget && k.actionTargetRect) {
    IntArray* r = k.actionTargetRect;
    int32_t left = (*r)[0] - camera.cameraX, top = (*r)[1] - camera.cameraY;
    int32_t right = (*r)[2] - camera.cameraX, bottom = (*r)[3] - camera.cameraY;
    if (left <= x && x <= right && top <= y && y <= bottom) return k.actionTargetPriority == 1 ? 1 : 4;
  }
  if (player->state == 250 || player->state == 244)
    return cGame::getGridCell(x, y, px - 59, px + 60, py - 59, py + 60);
  // Without a body box the middle band shrinks to the single row y = py: anything above is the top
  // row and anything below the bottom row.
  IntArray* body = player->bodyBox;
  int32_t top = body ? (*body)[1] - camera.cameraY : py, bottom = body ? (*body)[3] - camera.cameraY : py;
  return cGame::getGridCell(x, y, px - 37, px + 38, top, bottom);
}

}  // namespace

void cGame::pointerPressed(int x, int y) {
  int32_t zone = getTouchZone(x, y);
  // Shifting 2 rather than 1 makes the bit number equal the key number: zone 4 gives 0x20, bit 5,
  // for key 5.
  if (zone != -1) pressTouchKey(2 << zone);
  statics<cGameKeyStatics>().pointerPendingX = x;
  statics<cGameKeyStatics>().pointerPendingY = y;
  Promotion::pointerPressed(x, y);
}

void cGame::pointerDragged(int x, int y) {
  int32_t zone = getTouchZone(x, y);
  // pressTouchKey resets the keys first, so it is called only when the stylus reaches a zone whose
  // key is not yet pressed. Dragging out of the zones changes no keys; those stay down until the
  // release.
  if (zone != -1 && !isKeyPressed(2 << zone)) pressTouchKey(2 << zone);
  statics<cGameKeyStatics>().pointerPendingX = x;
  statics<cGameKeyStatics>().pointerPendingY = y;
  Promotion::pointerDragged(x, y);
}

// A release lets go of every key, the keypad's too.
void cGame::pointerReleased(int x, int y) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  if (k.keysDown != 0) {
    k.keysReleasedPending |= k.keysDown;
    k.keysDown = 0;
  }
  k.pointerPendingX = k.releasePendingX = x;
  k.pointerPendingY = k.releasePendingY = y;
  k.releasedFlag = true;
  Promotion::pointerReleased(x, y);
}

// Turns the pending touch into the state the screens read. After a release at (100, 50), one call
// gives that point as both pointer and tap, and the next gives -1 for both unless a new touch came
// in. The pointer is copied before it is cleared, so a touch pressed and released between two
// calls is still seen once.
void cGame::rollOverPointer() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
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

// Returns a cell from 0 to 8, or -1 when the touch belongs to a button, a soft key or no zone, or
// when the player's actions are locked or a mini game runs.
int32_t cGame::getTouchZone(int32_t x, int32_t y) {
  if (!zonesActive() || onGameplayButtons(x, y)) return -1;
  if (x == -1 || y == -1 || y >= kScreenHeight || inSoftKeyCorner(x, y)) return -1;
  if (statics<cOmbristStatics>().actionsLocked || statics<cGameHudStatics>().miniGameActive) return -1;
  return statics<cGameKeyStatics>().touchControlMode == 1 ? padZone(x, y) : zoneAroundPlayer(x, y);
}

bool cGame::isPointInRadius(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r) {
  if (px == -1 && py == -1) return false;
  return approxDistance(java::iabs(px - cx), java::iabs(py - cy)) <= r;
}

// In a vertical level a diagonal zone presses the two keys it lies between.
void cGame::pressTouchKey(int32_t bits) {
  resetKeys();
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysPressedPending |= bits;
  auto& level = statics<cGameLevelStatics>();
  if (statics<KSLibLoopStatics>().gameState == GameState::kGameplay &&
      (*level.levelKinds)[level.level] == LevelKind::kVertical) {
    // Each pair joins the neighbouring straight keys: zone 0 is 0x2 and becomes 0x14, which is 0x4
    // for key 2 and 0x10 for key 4. The test is for equality, so it works only while the pending
    // bits hold this one touch. No pair equals another entry's key, so nothing is replaced twice.
    static constexpr struct {
      int32_t key, pair;
    } kDiagonals[] = {{0x2, 0x14}, {0x8, 0x44}, {0x80, 0x110}, {0x200, 0x140}};
    for (const auto& d : kDiagonals)
      if (k.keysPressedPending == d.key) k.keysPressedPending = d.pair;
  }
  // Copied after the replacement, so that a later release reports the same pair that was pressed.
  k.keysHeld |= k.keysPressedPending;
  k.keysDown |= k.keysPressedPending;
}

bool cGame::isPointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (x == -1 && y == -1) return false;
  // The far edges are included: a width of 230 from 0 accepts 0 to 230.
  return left <= x && x <= left + width && top <= y && y <= top + height;
}

// Tests where the stylus was lifted, which stays set for one rollOverPointer pass, so a button
// acts once per tap.
bool cGame::isTapInRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return isPointInRect(statics<cGameKeyStatics>().tapX, statics<cGameKeyStatics>().tapY, left, top, width, height);
}

// Tests where the stylus is now, which suits the pressed look of a button rather than its action.
bool cGame::isPointerInRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return isPointInRect(statics<cGameKeyStatics>().pointerX, statics<cGameKeyStatics>().pointerY, left, top, width, height);
}

// On the pad (mode 1) the middle band has no dead centre: its halves are left and right.
int32_t cGame::getGridCell(int32_t x, int32_t y, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  if (x == -1 && y == -1) return -1;
  int32_t row = y < y1 ? 0 : y > y2 ? 2 : 1;
  int32_t column = x < x1 ? 0 : x > x2 ? 2 : 1;
  if (statics<cGameKeyStatics>().touchControlMode == 1 && y1 < y && y < y2) {
    // With x1 = 76 and x2 = 153 the middle is 114, so 77 to 114 is left and 115 to 152 is right.
    int32_t middle = (x1 + x2) / 2;
    if (x1 < x && x <= middle) return 3;
    if (middle < x && x < x2) return 5;
  }
  return row * 3 + column;
}

bool cGame::isTapOutsideSoftKeys() {
  const cGameKeyStatics& k = statics<cGameKeyStatics>();
  if (k.tapX == -1 && k.tapY == -1) return false;
  if (k.tapY >= 0 && k.tapY < 460) return true;
  // In the bottom strip only the stretch between the two soft keys counts.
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
  // The left cap is placed at width alone, which is the end of the bar when x is 0.
  if (leftSide)
    sprite->paintFrame(g, kSoftKeyBarCap, width, kSoftKeyBarTop, 0, 0, 0);
  else
    sprite->paintFrame(g, kSoftKeyBarCap, x, kSoftKeyBarTop, 1, 0, 0);
}

namespace {

constexpr int32_t kPadSprite = 70;
constexpr int32_t kPauseButtonCap = 46, kPauseButtonPiece = 47;

void paintPadFrame(Brevix* pad, int32_t frame, int32_t x, int32_t y) {
  pad->paintFrame(statics<cGameStatics>().frameGraphics, frame, x, y, 0, 0, 0);
}

// A button shows its pressed frame while the pointer is on it.
void paintPadButton(Brevix* pad, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h) {
  paintPadFrame(pad, cGame::isPointerInRect(x, y, w, h) ? frame + 1 : frame, x, y);
}

}  // namespace

// The pad's frame shows the direction held: one frame per grid cell but the centre.
void cGame::paintTouchPad() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  // Set before the sprite check because padZone measures from it, so the zones have their origin
  // even when the pad's sprite is missing.
  k.padX = 20;
  Brevix* pad = getSprite(kPadSprite);
  if (!pad) return;
  int32_t frame = 0;
  if (isPointerInRect(0, 260, 230, 230)) {
    int32_t cell = getGridCell(k.pointerX, k.pointerY, k.padX + 56, k.padX + 133, 336, 413);
    // Frame 0 shows no direction. Cells 0 to 3 use frames 1 to 4, and cells 5 to 8 use the frame
    // of their own number, as the centre has none.
    if (cell != 4) frame = cell < 4 ? cell + 1 : cell;
  }
  paintPadFrame(pad, frame, k.padX, 280);
  if (isLevelKind3()) {
    paintPadButton(pad, 13, 640, 195, 125, 125);
    // Both lower buttons are in one picture, so a single frame is chosen for the pair. The
    // rectangles share x = 695, which goes to the left button because it is tested first.
    int32_t lower = isPointerInRect(580, 335, 115, 125) ? 16 : isPointerInRect(695, 335, 115, 125) ? 17 : 15;
    paintPadFrame(pad, lower, 580, 335);
  } else {
    int32_t s = k.padButtonShift;
    paintPadButton(pad, 9, 610 - s, 345, 125, 125);
    paintPadButton(pad, 11, 680 - s, 245, 125, 125);
  }
}

void cGame::paintPauseButton() {
  int32_t state = statics<KSLibLoopStatics>().gameState;
  if (state == GameState::kPauseMenu || (state == GameState::kPopup && statics<cGameHudStatics>().popupType == 9)) return;
  Brevix* sheet = interfaceSprite(2);
  int32_t w46 = frameWidth(sheet, kPauseButtonCap), h46 = sheet ? sheet->getFrameHeight(kPauseButtonCap) : 0;
  paintButtonBar(760 - w46, 0, 40, 1);
  Brevix* hudSprite = getSprite(13);
  if (!hudSprite) return;
  int32_t anim = isPointerInRect(727, 0, 73, h46 + 15) ? 68 : 66;
  hudSprite->paintAnimFrame(statics<cGameStatics>().frameGraphics, anim, 0, 771, h46 / 2, 0, 0, 0);
}

// Flags have no effect.
void cGame::paintButtonBar(int32_t x, int32_t y, int32_t width, int32_t) {
  Brevix* sheet = interfaceSprite(2);
  javax_microedition_lcdui_Graphics* g = statics<cGameStatics>().frameGraphics;
  if (!sheet) return;
  int32_t px = x;
  for (; px + kBarPieceWidth < x + width; px += kBarPieceWidth) sheet->paintFrame(g, kPauseButtonPiece, px, y, 0, 0, 0);
  // The last piece is set flush with the right end and may overlap the one before, so any width of
  // at least one piece is filled exactly. For width 40 the loop paints at offsets 0, 9, 18 and 27,
  // and this one goes at 31.
  sheet->paintFrame(g, kPauseButtonPiece, x + width - kBarPieceWidth, y, 0, 0, 0);
  sheet->paintFrame(g, kPauseButtonCap, x + width, y, 0, 0, 0);
  sheet->paintFrame(g, kPauseButtonCap, x, y, 1, 0, 0);
}
