/*
 * Draws text into small images and compares the sets of lit pixels instead of stored pictures, so
 * the tests hold for whatever system font is present. One drawing serves as reference, and the
 * others must equal it moved by a known offset and cut to the image. Further cases count glyph
 * renderings to check the cache, and ask for fonts repeatedly to check that the same object comes
 * back.
 */
#include <gtest/gtest.h>

#include "platform/Font.h"
#include "platform/TextRenderer.h"
#include "platform/winapi/SystemFont.h"
#include "runtime/Application.h"
#include "runtime/ObjectManager.h"
#include "runtime/String.h"
#include "tests/platform/PixelTarget.h"

namespace {

using Font = javax_microedition_lcdui_Font;

// The pixels of `image` that differ from black, as (x, y) pairs.
std::vector<std::pair<int, int>> litPixels(const Image* image) {
  // Points are collected row by row, and shifted keeps that order, so two lists can be compared
  // directly without sorting.
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if (pixelAt(image, x, y) != 0) lit.emplace_back(x, y);
  return lit;
}

// Moves the points by (dx, dy) and drops those that fall outside a w by h image, which is the
// clipping the drawing is expected to do.
std::vector<std::pair<int, int>> shifted(std::vector<std::pair<int, int>> points, int dx, int dy, int w, int h) {
  std::vector<std::pair<int, int>> out;
  for (auto [x, y] : points)
    if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) out.emplace_back(x + dx, y + dy);
  return out;
}

}  // namespace

TEST(Text, IsDrawnInTheColourAndPlacedByItsAnchor) {
  PixelTarget t(120, 60);
  String* text = String::create("Kastrelo");
  Font* font = Font::getDefaultFont();
  ASSERT_GT(font->height, 0) << "the system font is missing";
  int w = TextRenderer::measure(L"Kastrelo"), h = font->height;

  t.g->setColor(0x00FF00);
  t.g->drawString(text, 10, 5, 0);
  auto reference = litPixels(t.image);
  ASSERT_FALSE(reference.empty());
  // Green 0x00FF00 becomes 0x07E0 in 16-bit 5-6-5 colour. Each lit pixel has the full colour, so
  // there are no blended edges.
  for (auto [x, y] : reference) EXPECT_EQ(pixelAt(t.image, x, y), 0x07E0);

  // The reference has its corner at (10, 5), so each case is expected at the offset (left - 10,
  // top - 5). For a right anchor at x = 120 the left edge is 120 - w.
  struct Case {
    int anchor, x, y;
    int left, top;  // where the anchor puts the text's top-left corner
  };
  const Case cases[] = {
      {Anchor::kTop | Anchor::kLeft, 10, 5, 10, 5},
      {Anchor::kTop | Anchor::kRight, 120, 5, 120 - w, 5},
      {Anchor::kHCenter | Anchor::kBottom, 60, 50, 60 - (w >> 1), 50 - h},
      {Anchor::kLeft | Anchor::kBaseline, 3, 30, 3, 30 - font->ascent},
      {Anchor::kLeft | Anchor::kVCenter, 3, 30, 3, 0},  // VCENTER is not a text anchor
  };
  for (const Case& c : cases) {
    // Without clearing, pixels of the previous case would stay lit.
    fillImage(t.image, 0);
    t.g->drawString(text, c.x, c.y, c.anchor);
    EXPECT_EQ(litPixels(t.image), shifted(reference, c.left - 10, c.top - 5, 120, 60)) << "anchor " << c.anchor;
  }
}

TEST(Text, IsCutAtTheImageEdgesAndIgnoresClipAndTranslation) {
  PixelTarget big(100, 40);
  String* text = String::create("Edge W");
  big.g->drawString(text, 20, 10, 0);
  auto reference = litPixels(big.image);

  Image* small = Image::createImage(30, 12);
  Graphics* g = small->getGraphics();
  g->setColor(0xFFFFFF);
  g->translate(5, 5);
  g->setClip(0, 0, 1, 1);
  g->drawString(text, -8, -6, 0);
  // The text moves from (20, 10) to (-8, -6), an offset of (-28, -16). Had the translation
  // counted, it would be (-23, -11), and the clip would have left at most one pixel.
  EXPECT_EQ(litPixels(small), shifted(reference, -28, -16, 30, 12));
  // Text wholly outside the image only has to return without harm; no pixels are compared
  // afterwards.
  g->drawString(text, 1000, 1000, 0);
  g->drawString(text, -1000, 0, 0);
}

// A frame draws the same strings again and again: each character is rendered once, then
// measured and drawn from the cache, which stays bounded and draws the same once refilled.
TEST(Text, EveryCharacterIsRenderedOnceAndTheCacheStaysBounded) {
  winapi::SystemFont& font = winapi::SystemFont::instance();
  PixelTarget t(200, 40);
  String* text = String::create("Glyphs once, drawn twice");
  t.g->setColor(0xFFFFFF);
  t.g->drawString(text, 0, 0, 0);
  auto first = litPixels(t.image);
  ASSERT_FALSE(first.empty());
  // The count is taken after the first drawing, so the second must add nothing to it.
  size_t rendered = font.renderCount();
  fillImage(t.image, 0);
  t.g->drawString(text, 0, 0, 0);
  EXPECT_EQ(font.renderCount(), rendered);
  EXPECT_EQ(litPixels(t.image), first);

  // Latin-1 glyphs stay; past its bound the rest of the cache starts again and renders afresh.
  const std::wstring greek = L"\u03A9\u03A3\u0394";
  // Greek lies outside Latin-1, so these three glyphs are among those that can be dropped.
  int width = TextRenderer::measure(greek);
  EXPECT_GT(width, 0);
  std::wstring many;
  // Ten more different characters than the cache may hold force it past its bound.
  for (size_t i = 0; i < winapi::SystemFont::kMaxCachedGlyphs + 10; ++i) many += static_cast<wchar_t>(0x4E00 + i);
  TextRenderer::measure(many);
  EXPECT_LE(font.cachedCount(), winapi::SystemFont::kMaxCachedGlyphs);
  rendered = font.renderCount();
  EXPECT_EQ(TextRenderer::measure(greek), width);
  // Exactly the three Greek glyphs are rendered again, and the width is the same as before they
  // were dropped.
  EXPECT_EQ(font.renderCount(), rendered + greek.size());
}

TEST(Text, NothingIsDrawnForEmptyTextOrBadRanges) {
  PixelTarget t(60, 30);
  String* text = String::create("abc");
  t.g->drawString(String::create(""), 0, 0, 0);
  t.g->drawString(nullptr, 0, 0, 0);
  // Offset 2 with length 2 would end at 4 in a text of 3 characters. A range that runs over is
  // refused whole, not shortened. The next two have a negative offset and a length of zero.
  t.g->drawSubstring(text, 2, 2, 0, 0, 0);
  t.g->drawSubstring(text, -1, 2, 0, 0, 0);
  t.g->drawSubstring(text, 1, 0, 0, 0, 0);
  EXPECT_TRUE(litPixels(t.image).empty());

  // Text in the key colour leaves only key pixels, which a keyed image never shows.
  t.g->setColor(0xFF00FF);
  t.g->drawString(text, 0, 0, 0);
  auto keyed = litPixels(t.image);
  EXPECT_FALSE(keyed.empty());
  // Magenta 0xFF00FF is 0xF81F in 16-bit colour.
  for (auto [x, y] : keyed) EXPECT_EQ(pixelAt(t.image, x, y), 0xF81F);

  fillImage(t.image, 0);
  t.g->setColor(0xFFFFFF);
  // Offset 1 and length 2 select "bc", which must look just like that string drawn alone.
  t.g->drawSubstring(text, 1, 2, 0, 0, 0);
  auto part = litPixels(t.image);
  fillImage(t.image, 0);
  t.g->drawString(String::create("bc"), 0, 0, 0);
  EXPECT_EQ(litPixels(t.image), part);
}

TEST(Font, CacheAnswersOneFontPerKeyAndEveryFontHasTheSystemMetrics) {
  TestApplication app;
  Font* medium = Font::getFont(Font::kFaceSystem, Font::kStyleBold, Font::kSizeMedium);
  ASSERT_NE(medium, nullptr);
  // The font is held here only by a plain pointer, so getting it back after a collection shows
  // that the cache kept it.
  app.application()->objectManager->gc(1);
  EXPECT_EQ(Font::getFont(Font::kFaceSystem, Font::kStyleBold, Font::kSizeMedium), medium);
  Font* large = Font::getFont(Font::kFaceProportional, Font::kStylePlain, Font::kSizeLarge);
  EXPECT_NE(large, medium);
  EXPECT_EQ(large->getSize(), Font::kSizeLarge);
  EXPECT_EQ(large->getHeight(), medium->getHeight());
  EXPECT_GT(medium->ascent, 0);
  EXPECT_LT(medium->ascent, medium->height);
  EXPECT_EQ(Font::getDefaultFont(), Font::getDefaultFont());
  // Three more keys are added to show that the large font's entry is not displaced.
  for (int size : {0, 8, 16}) Font::getFont(Font::kFaceMonospace, Font::kStyleItalic, size);
  EXPECT_EQ(Font::getFont(Font::kFaceProportional, Font::kStylePlain, Font::kSizeLarge), large);
}
