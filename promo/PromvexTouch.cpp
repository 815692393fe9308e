// The key under a touch, from the boxes the last painted page recorded.

#include "promo/Promvex.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"

using namespace PromvexPackFormat;
using namespace promvex;

namespace {

bool inside(int32_t x, int32_t y, int32_t bx, int32_t by, int32_t bw, int32_t bh) {
  // Strict on every side: a touch on the edge misses, and a box without width or height is never
  // hit.
  return bx < x && x < bx + bw && by < y && y < by + bh;
}

// A row (selecting it, 0, unless it is selected: 25) or a scroll arrow; -1 when neither.
int32_t listHit(int32_t x, int32_t y) {
  auto& p = statics<PromvexStatics>();
  if (x < p.listX || x > p.listX + p.listWidth) return -1;
  // A touch moves the selection at once, and touching the selected row again gives kSelect. With
  // listTop 100, rows of 30 and scrollTop 2, y 145 falls in k = 1, which is row 3.
  for (int32_t k = 0; k < p.visibleRows && p.scrollTop + k < p.listLength; ++k) {
    if (p.listTop + k * p.rowHeight < y && y < p.listTop + (k + 1) * p.rowHeight) {
      if (p.scrollTop + k == p.selectedRow) return PromvexKey::kSelect;
      p.selectedRow = p.scrollTop + k;
      return PromvexKey::kNone;
    }
  }
  if (p.visibleRows >= p.listLength) return -1;
  // Sizes the bands around the scroll arrows. Rows were tried first, so any overlap goes to them.
  // An s of 42 with upArrowY 100 accepts y from 81 to 139.
  int32_t s = widthOf(imageAt(tableAt(p.listImages, p.currentList), 0)) + widthOf(imageAt(p.images, kLeftArrow)) +
              p.screenWidth / 100 + p.screenHeight * 5 / 100 + 1;
  if (p.selectedRow > 0 && p.upArrowY - (s - 2) / 2 < y && y < p.upArrowY + s - 2) return PromvexKey::kUp;
  if (p.selectedRow < p.listLength - 1 && p.downArrowY - (s - 2) / 2 < y && y < p.downArrowY + s - 2)
    return PromvexKey::kDown;
  return -1;
}

// The page arrows and the soft keys; -1 outside them.
int32_t edgeHit(int32_t x, int32_t y) {
  auto& p = statics<PromvexStatics>();
  int32_t W = p.screenWidth, H = p.screenHeight;
  javax_microedition_lcdui_Image* arrow = imageAt(p.images, kRightArrow);
  int32_t aw = widthOf(arrow), ah = heightOf(arrow);
  // The zones are larger than the images: an arrow 10 by 20 on a screen 320 high answers for y
  // from 141 to 179 and, on the left, x from 1 to 19.
  if (H / 2 - ah < y && y < H / 2 + ah) {
    if (0 < x && x < 2 * aw) return PromvexKey::kPrevious;
    if (W - 2 * aw < x && x < W + aw) return PromvexKey::kNext;
  }
  if (p.commandMode) return -1;
  javax_microedition_lcdui_Image* key = imageAt(p.images, kSoftKeyBackgroundTouched);
  int32_t bw = widthOf(key), bh = heightOf(key);
  if (y < H - 2 * bh || y > H) return -1;
  if (p.softKeyMarginLeft < x && x < p.softKeyMarginLeft + 2 * bw) return PromvexKey::kNone;
  if (W - 2 * bw - p.softKeyMarginRight < x && x < W - p.softKeyMarginRight) return PromvexKey::kBack;
  return -1;
}

}  // namespace

int32_t Promvex::pointerHitTest(int32_t x, int32_t y) {
  auto& p = statics<PromvexStatics>();
  if (x < 1 || y < 1 || p.state == PromvexState::kLoading || !p.active) return PromvexKey::kNone;
  if (!p.listMode) {
    if (inside(x, y, p.linkButtonX, p.linkButtonY, p.linkButtonW, p.linkButtonH) ||
        inside(x, y, p.linkAreaX, p.linkAreaY, p.linkAreaW, p.linkAreaH))
      return PromvexKey::kLink;
  } else if (int32_t key = listHit(x, y); key >= 0) {
    return key;
  }
  // A miss in the list, -1, also comes here, whereas kNone from listHit counts as handled because
  // the row has just been selected.
  int32_t key = edgeHit(x, y);
  return key >= 0 ? key : PromvexKey::kNone;
}
