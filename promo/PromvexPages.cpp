// The browsing state's page: background, the page's image and text, list rows, page arrows,
// the back soft key and the link button. Painting also records the boxes touches are tested
// against.

#include <algorithm>
#include <cstdlib>

#include "platform/Graphics.h"
#include "promo/Promvex.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/System.h"

using namespace PromvexPackFormat;
using namespace promvex;
using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;

namespace {

// Indexes into fontImages: loadFont keeps the stored sheet at 0 and recoloured copies at 1 and 2.
// drawString puts fontColour back to 1 after a drawn text, so a page must choose its colour right
// before that text.
constexpr int32_t kRedFont = 2;
constexpr int32_t kSheetFont = 0;
constexpr int32_t kArrowHighlightFrames = 4;

Image* common(int32_t i) { return imageAt(statics<PromvexStatics>().images, i); }
Image* pageImage(int32_t page) { return imageAt(statics<PromvexStatics>().pageImages, page); }
bool promoted(int32_t page) { return intAt(statics<PromvexStatics>().entryKinds, page) == kPromotedKind; }

void drawImage(Graphics* g, Image* image, int32_t x, int32_t y, int32_t anchor) {
  if (image) g->drawImage(image, x, y, anchor);
}

// Measures the text without drawing it.
void measureText(int32_t id) {
  // The flag holds for one call. drawString fills textWidth and textHeight and returns before it
  // needs the graphics, which is why null will do here.
  statics<PromvexStatics>().measureOnly = 1;
  Promvex::drawText(id, nullptr, 0, 0, 0);
}

void setLinkArea(int32_t x, int32_t y, int32_t w, int32_t h) {
  auto& p = statics<PromvexStatics>();
  p.linkAreaX = x;
  p.linkAreaY = y;
  p.linkAreaW = w;
  p.linkAreaH = h;
}

void paintVariantPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  drawImage(g, pageImage(p.shownPage), p.halfWidth, p.screenHeight * 8 / 100, Anchor::kHCenter | Anchor::kTop);
  if (variantOn()) p.fontColour = kSheetFont;
  Promvex::drawText(p.textBase + 1, g, p.halfWidth, p.screenHeight * 60 / 100, Anchor::kHCenter | Anchor::kVCenter);
}

// A thin line the featured image hangs from, by the image's width; the y below it.
int32_t drawHanger(Graphics* g, int32_t width, int32_t y) {
  // The table runs from wide to narrow and the first match wins: an image 150 wide fails 221,
  // takes the 141 row and moves y down by 37. Below 101 nothing is drawn and y stays.
  struct Hanger {
    int32_t minWidth, colour, dx, w, h;
  };
  static constexpr Hanger kHangers[] = {{221, 0xCCCCCC, 20, 3, 54}, {141, 0xD7D7D7, 14, 2, 37}, {101, 0xDCB9B8, 11, 1, 26}};
  for (const Hanger& hanger : kHangers) {
    if (width < hanger.minWidth) continue;
    g->setColor(hanger.colour);
    g->fillRect(statics<PromvexStatics>().halfWidth + hanger.dx, y, hanger.w, hanger.h);
    return y + hanger.h;
  }
  return y;
}

void paintFeaturedPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  Image* image = pageImage(p.featuredPage);
  int32_t cx = p.halfWidth, w = widthOf(image), h = heightOf(image);
  bool title = p.screenHeight >= 128;
  // The hanger starts three fifths down the title image; the title is painted later and so covers
  // the overlap.
  int32_t y = p.topY + (title ? heightOf(common(kTitleImage)) * 3 / 5 : 0);
  y = drawHanger(g, w, y) + h;
  drawImage(g, image, cx, y, Anchor::kHCenter | Anchor::kBottom);
  drawImage(g, p.sourceImage, cx + w / 2 + 1, y, Anchor::kRight | Anchor::kBottom);
  setLinkArea(cx - w / 2 - 1, y - h, w, h);
  if (title) drawImage(g, common(kTitleImage), cx, p.topY, Anchor::kHCenter | Anchor::kTop);
  if (!p.message || p.message->length() == 0) return;
  p.fontColour = kRedFont;
  int32_t s = p.linkButtonY - y;
  if (s >= 2 * p.lineHeight)
    Promvex::drawString(p.message, g, cx, y + s / 2, Anchor::kHCenter | Anchor::kVCenter);
  else
    Promvex::drawString(p.message, g, cx, y + p.lineHeight / 3, Anchor::kHCenter | Anchor::kTop);
}

void paintPortalPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  Image* image = pageImage(p.portalPage);
  int32_t cx = p.halfWidth, mid = p.screenHeight / 2, w = widthOf(image), h = heightOf(image);
  int32_t bw = w * 70 / 100;
  Promvex::fillGradient(g, p.screenWidth / 2 - bw / 2, mid - h / 4, bw, h / 2, 0xFAD12D, 0xF14615);
  drawImage(g, image, cx, mid, Anchor::kHCenter | Anchor::kVCenter);
  // Narrowed by an arrow's width on each side, because pointerHitTest tries the link before the
  // page arrows and would otherwise take more of their touches.
  int32_t areaW = w - 2 * widthOf(common(kLeftArrow));
  setLinkArea(cx - areaW / 2, mid - h / 2, areaW, h);
  if (p.screenHeight >= 128) drawImage(g, common(kTitleImage), cx, p.topY, Anchor::kHCenter | Anchor::kTop);
  if (p.portalOverlay) {
    drawImage(g, p.portalOverlay, cx, mid, Anchor::kHCenter | Anchor::kVCenter);
    return;
  }
  int32_t colour = p.fontColour;
  // The height must be known first, as the text is anchored at its top, half its height above the
  // middle.
  measureText(p.shownPage);
  p.fontColour = kSheetFont;
  Promvex::drawText(p.shownPage, g, cx, mid - p.textHeight / 2, Anchor::kHCenter | Anchor::kTop);
  p.fontColour = colour;
}

// The gap above the image and below it, and whether the text is laid out as two lines.
void entryLayout(Image* image, int32_t& gap, bool& tight) {
  auto& p = statics<PromvexStatics>();
  measureText(p.shownPage);
  int32_t th = p.textHeight, tw = p.textWidth, lh = p.lineHeight, H = p.screenHeight, h = heightOf(image);
  Image* keyBack = common(kSoftKeyBackground);
  Image* keyIcon = common(kSoftKeyIcon);
  // Height kept free at the bottom when the text is too wide to fit between the soft keys. On a
  // screen 240 wide with key backgrounds of 40, a text wider than 160 reserves the background's
  // height.
  int32_t extra = tw > p.screenWidth - 2 * widthOf(keyBack)   ? heightOf(keyBack)
                  : tw > p.screenWidth - 2 * widthOf(keyIcon) ? heightOf(keyIcon)
                                                              : 0;
  int32_t free = std::max(0, H - (th + extra + h));
  tight = false;
  // With H 320, lines of 13, a text of 39, an image of 200 and no reserve, a third of the free 81
  // is 27, more than half a line. The text then counts as two lines, which leaves 94 free and a
  // gap of 31.
  if (th > 2 * lh && free / 3 > lh / 2) {
    free = std::max(0, H - (2 * lh + extra + h));
    tight = true;
  }
  gap = free / 3;
  if (extra <= 0) return;
  // Second try without the reserve, used if the text still ends above the key background. For H
  // 320, a text of 26, an image of 150 and a key of 30, the gap grows from 38 to 48, as 26 + 96 +
  // 150 = 272 is below 290.
  int32_t free2 = std::max(0, H - (th + h));
  if (th > 2 * lh && free2 / 3 > th - 2 * lh) {
    free2 = std::max(0, H - (2 * lh + h));
    tight = true;
  }
  int32_t gap2 = free2 / 3;
  if (th + 2 * gap2 + h < H - heightOf(keyBack)) gap = gap2;
}

void paintEntryPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  Image* image = pageImage(p.shownPage);
  int32_t gap;
  bool tight;
  entryLayout(image, gap, tight);
  int32_t cx = p.halfWidth, w = widthOf(image), h = heightOf(image);
  drawImage(g, image, cx, gap, Anchor::kHCenter | Anchor::kTop);
  int32_t areaW = w - 2 * widthOf(common(kLeftArrow));
  setLinkArea(cx - areaW / 2, gap, areaW, h);
  if (variantOn()) p.fontColour = kSheetFont;
  Promvex::drawText(p.shownPage, g, cx, h + 2 * gap - (tight ? p.lineHeight / 2 : 0), Anchor::kHCenter | Anchor::kTop);
}

void paintPageArrows(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  // Steps of 80 ms, eight to a round: t runs from 0 to 7 and bounce through 4, 3, 2, 1, 0, 1, 2,
  // 3, so the swing needs no stored position.
  int32_t t = static_cast<int32_t>(java_lang_System::currentTimeMillis() / 80 % 8);
  int32_t bounce = std::abs(t - 4);
  Image* left = common(kLeftArrow);
  Image* right = common(kRightArrow);
  if (p.prevPressed || p.touchedKey == PromvexKey::kPrevious) {
    left = common(kLeftArrowLit);
    ++p.arrowHighlightCount;
  }
  if (p.nextPressed || p.touchedKey == PromvexKey::kNext) {
    right = common(kRightArrowLit);
    ++p.arrowHighlightCount;
  }
  int32_t d = widthOf(left) + bounce + 1;
  drawImage(g, left, d, p.halfHeight, Anchor::kRight | Anchor::kVCenter);
  drawImage(g, right, p.screenWidth - d, p.halfHeight, Anchor::kLeft | Anchor::kVCenter);
  // Clears the key flags only; an arrow lit by touchedKey stays lit and starts a new count.
  if (p.arrowHighlightCount > kArrowHighlightFrames) {
    p.prevPressed = p.nextPressed = 0;
    p.arrowHighlightCount = 0;
  }
}

// The rows' offset from y and how many fit, with room for the scroll arrows when not all do.
int32_t listOffset(int32_t y, int32_t rowH, int32_t arrow) {
  // Here space is the height from y that lies evenly around the screen's middle. A list that fits
  // in it is centred on the screen: H 320, y 100 and 3 rows of 30 give 60 - 45 = 15, so rows run
  // from 115 to 205.
  auto& p = statics<PromvexStatics>();
  int32_t space = 2 * (p.screenHeight / 2 - y);
  int32_t avail = p.screenHeight - heightOf(common(kSoftKeyBackground)) - 2 - y;
  p.visibleRows = p.listLength;
  if (p.listLength <= space / rowH) return space / 2 - p.listLength * rowH / 2;
  // With 188 available, rows of 30 and arrows of 22, a list of 8 exceeds the 6 that fit, so (188 -
  // 44) / 30 = 4 rows are shown, at offset 34.
  if (p.listLength > avail / rowH) p.visibleRows = (avail - 2 * arrow) / rowH;
  return avail / 2 - p.visibleRows * rowH / 2;
}

void drawScrollArrows(Graphics* g, int32_t top, int32_t rowH, int32_t arrow) {
  auto& p = statics<PromvexStatics>();
  if (p.visibleRows >= p.listLength) return;
  // Each y is stored only when its arrow is drawn. drawArrow takes the tip, so the down arrow gets
  // its lower end, while downArrowY keeps the upper one.
  if (p.scrollTop > 0) {
    Promvex::drawArrow(g, p.halfWidth, top - arrow, arrow, 0xFFFFFF, false);
    p.upArrowY = top - arrow;
  }
  if (p.scrollTop + p.visibleRows < p.listLength) {
    Promvex::drawArrow(g, p.halfWidth, top + p.visibleRows * rowH + arrow, arrow, 0xFFFFFF, true);
    p.downArrowY = top + p.visibleRows * rowH;
  }
}

}  // namespace

// Starts currentPage with a fresh selection and scroll position, then settles whether it is a list
// and whether it has a link. paintPage chooses what to paint by shownPage, so a new currentPage
// needs this call first.
void Promvex::enterPage() {
  auto& p = statics<PromvexStatics>();
  int32_t page = p.currentPage;
  p.shownPage = page;
  p.selectedRow = p.listLength = p.scrollTop = 0;
  p.listMode = 0;
  String* url = stringAt(p.entryUrls, page);
  p.hasLink = url && url->length() > 0 && !sameText(url, poolText(StringPoolIndex::kStrPromoNoLink));
  if (page == p.listPage0 || page == p.listPage1) {
    p.currentList = page == p.listPage0 ? 0 : 1;
    p.listMode = 1;
    p.hasLink = 0;
  } else if (page == p.portalPage || page == p.variantPage) {
    p.hasLink = 1;
  }
  p.linkLabelText = promoted(page) ? p.entryLinkLabelText : p.pageLinkLabelText;
  if (p.listMode) p.listLength = intAt(p.listCount, p.currentList);
}

void Promvex::paintPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  // Comes first because paintFeaturedPage fits its message above linkButtonY. The button is only
  // placed here; drawLinkButton paints it from the stored box.
  layoutLinkButton();
  g->setColor(variantOn() ? 0 : 0xFFFFFF);
  g->fillRect(0, 0, p.screenWidth, p.screenHeight);
  if (p.listMode) paintListPage(g);
  else if (p.shownPage == p.variantPage) paintVariantPage(g);
  else if (p.shownPage == p.featuredPage) paintFeaturedPage(g);
  else if (p.shownPage == p.portalPage) paintPortalPage(g);
  else paintEntryPage(g);
  drawSoftKeys(g);
  if (p.enabledCount > 1) paintPageArrows(g);
}

void Promvex::paintListPage(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  int32_t l = p.currentList;
  ObjectArray* items = tableAt(p.listImages, l);
  IntArray* rows = intsAt(p.listItemIndex, l);
  IntArray* textIds = intsAt(p.listItemText, l);
  int32_t cx = p.halfWidth, y = p.topY;
  if (p.screenHeight > 128) {
    drawImage(g, pageImage(p.shownPage), cx, y, Anchor::kHCenter | Anchor::kTop);
    y += heightOf(pageImage(p.shownPage));
  }
  p.fontColour = kRedFont;
  // Drawing resets fontColour to 1, so the rows below use that sheet until the last item asks for
  // red.
  drawText(p.shownPage, g, cx, y, Anchor::kHCenter | Anchor::kTop);
  measureText(p.shownPage);
  y += p.textHeight;
  // At least a pixel: a font without height and a row without image must not divide by zero.
  int32_t rowH = std::max({2 * p.lineHeight, heightOf(imageAt(items, intAt(rows, 0))), 1});
  int32_t arrow = p.screenHeight * 7 / 100;
  int32_t top = y + listOffset(y, rowH, arrow);
  drawScrollArrows(g, top, rowH, arrow);
  Image* leftArrow = common(kLeftArrow);
  p.listWidth = p.screenWidth - 3 * widthOf(leftArrow);
  p.listX = p.screenWidth / 2 - p.listWidth / 2;
  int32_t imageX = p.listX + p.screenWidth / 100;
  int32_t textX = imageX + widthOf(imageAt(items, 0)) + p.screenWidth / 100;
  int32_t lastItem = lengthOf(l == 0 ? p.listNames0 : p.listNames1) - 1;
  for (int32_t r = p.scrollTop; r < p.scrollTop + p.visibleRows && r < p.listLength; ++r) {
    int32_t centre = top + rowH / 2 + 1 + (r - p.scrollTop) * rowH;
    // Rows are positions in the list; listItemIndex turns one into the item whose image and text
    // are drawn.
    int32_t item = intAt(rows, r);
    drawImage(g, imageAt(items, item), imageX, centre, Anchor::kLeft | Anchor::kVCenter);
    if (item == lastItem) p.fontColour = kRedFont;
    drawText(intAt(textIds, item), g, textX, centre, Anchor::kLeft | Anchor::kVCenter);
  }
  // Together with listX and listWidth these are what listHit matches touches against, so they must
  // follow the drawing.
  p.listTop = top;
  p.rowHeight = rowH;
  g->setColor(0xFC7704);
  // Placed relative to scrollTop, so selectedRow has to be inside the visible window for the frame
  // to surround a row.
  g->drawRect(p.listX, top + (p.selectedRow - p.scrollTop) * rowH, p.listWidth, rowH);
}

void Promvex::layoutLinkButton() {
  auto& p = statics<PromvexStatics>();
  measureText(p.linkLabelText);
  int32_t sw = glyphWidth(kSpace), sh = glyphHeight(kSpace);
  p.linkButtonW = p.textWidth + sw / 2;
  // The padding is rounded up to an even number, so it splits equally above and below the text: a
  // space 13 high adds 4, one 9 high adds 3 + 1.
  p.linkButtonH = sh / 3 + p.textHeight + ((sh / 3) % 2 == 1 ? 1 : 0);
  p.linkButtonX = p.halfWidth - p.linkButtonW / 2;
  int32_t page = p.shownPage;
  if (promoted(page) || page == p.variantPage) p.linkButtonY = p.middleY - p.linkButtonH / 2;
  else if (page == p.featuredPage || page == p.portalPage) p.linkButtonY = p.bottomY - p.linkButtonH / 2;
  if (page == p.variantPage && variantOn()) p.linkButtonY = p.screenHeight * 80 / 100;
}

void Promvex::drawLinkButton(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  if (!p.hasLink) return;
  int32_t x = p.linkButtonX, y = p.linkButtonY, w = p.linkButtonW, h = p.linkButtonH;
  int32_t colour = variantOn() ? 0xFF7F00 : p.linkColour;
  if (p.touchedKey == PromvexKey::kLink) {
    // drawRect covers one pixel more than the width and height it is given, so the two frames lie
    // directly around the fill of w by h + 1.
    g->setColor(0xDE9C00);
    g->drawRect(x - 2, y - 2, w + 3, h + 4);
    g->drawRect(x - 1, y - 1, w + 1, h + 2);
    colour = 0x5800F2;
  }
  p.fontColour = kSheetFont;
  g->setColor(colour);
  g->fillRect(x, y, w, h + 1);
  drawText(p.linkLabelText, g, p.halfWidth, y + h / 2, Anchor::kHCenter | Anchor::kVCenter);
}

void Promvex::drawSoftKeys(Graphics* g) {
  auto& p = statics<PromvexStatics>();
  if (p.commandMode) return;
  Image* back = common(p.touchedKey == PromvexKey::kBack ? kSoftKeyBackgroundTouched : kSoftKeyBackground);
  Image* icon = common(kBackIcon);
  // The icon is centred by the untouched background, so it does not shift if the touched image has
  // another size. With widths 40 and 20 its right edge lies 10 left of the key's.
  Image* normal = common(kSoftKeyBackground);
  int32_t right = p.screenWidth - p.softKeyMarginRight, bottom = p.screenHeight - 2;
  drawImage(g, back, right, bottom, Anchor::kRight | Anchor::kBottom);
  drawImage(g, icon, right + widthOf(icon) / 2 - widthOf(normal) / 2, bottom + heightOf(icon) / 2 - heightOf(normal) / 2,
            Anchor::kRight | Anchor::kBottom);
}

void Promvex::drawArrow(Graphics* g, int32_t x, int32_t y, int32_t size, int32_t colour, bool down) {
  // The point x, y is the tip and dir leads from it to the base, downwards for an up arrow. An odd
  // size keeps the tip in the middle: 22 becomes 21, with 10 pixels to each side.
  int32_t dir = down ? -1 : 1;
  if (size % 2 == 0) --size;
  int32_t half = size / 2;
  g->setColor(0x00B4EF);
  g->fillTriangle(x, y, x - half, y + half * dir, x + half, y + half * dir);
  g->setColor(colour);
  g->fillTriangle(x, y + dir, x - half + 2, y + (half - 1) * dir, x + half - 2, y + (half - 1) * dir);
}

void Promvex::fillGradient(Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t topRgb, int32_t bottomRgb) {
  auto& p = statics<PromvexStatics>();
  if (y + h > p.screenHeight) h = p.screenHeight - y;
  if (x + w > p.screenWidth) w = p.screenWidth - x;
  auto channel = [](int32_t rgb, int shift) { return (rgb >> shift) & 0xFF; };
  for (int32_t j = 0; j < h; ++j) {
    int32_t c[3];
    for (int k = 0; k < 3; ++k) {
      int32_t top = channel(topRgb, 16 - 8 * k), bottom = channel(bottomRgb, 16 - 8 * k);
      // Row 0 has the top colour and the last row stops a step short of the bottom one. Green from
      // 209 to 70 over 100 rows gives 209 - 69 = 140 at row 50.
      c[k] = top + (bottom - top) * j / h;
    }
    g->setColor(c[0], c[1], c[2]);
    g->drawLine(x, y + j, x + w, y + j);
  }
}
