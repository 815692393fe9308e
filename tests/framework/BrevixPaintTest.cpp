/*
 * Paints sprite banks into small target images and compares the pixels, boxes and cached images
 * with results worked out separately. moduleBank makes a bank with a single image, expectedPicture
 * turns its palette indexes into RGB565 pixels, and pixelsOf reads the target back in the same row
 * order. Other tests draw the same shape directly and compare the two pictures, which needs a
 * cleared target between paintings. The last two tests expect nothing to be painted, and finish
 * with calls that do paint to show that the comparison can fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "framework/ModulePixels.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/support/LogCapture.h"

using namespace datatool;

namespace {

// Sixteen opaque colours that survive RGB565 exactly; colour 0 is transparent.
std::vector<uint32_t> testPalette(uint32_t tint) {
  // Entry 0 stays 0 and so has alpha 0. Red and green are multiples of 16 and blue is cut to its
  // top five bits, so nothing is lost in RGB565. Entry 1 with no tint is 0xFF10E000; red rises
  // with the index, which keeps the entries distinct.
  std::vector<uint32_t> p(16);
  for (uint32_t i = 1; i < 16; ++i) p[i] = 0xFF000000u | ((i * 16) << 16) | (((15 - i) * 16) << 8) | (tint & 0xF8);
  return p;
}

SpriteBank moduleBank(int w, int h, std::vector<uint8_t> pixels) {
  SpriteBank bank;
  bank.flags = BankFlag::kPalettes | BankFlag::kPalettedModules;
  // The two palettes differ in blue alone, so a picture painted with the wrong one still has the
  // right shape but not the right colours.
  bank.palettes = {testPalette(0), testPalette(0xF8)};
  bank.encoding = 0x64F0;
  bank.modules = {imageModule(w, h, std::move(pixels))};
  return bank;
}

// What painting module pixels under a transform must give, computed from the indexes.
std::vector<uint16_t> expectedPicture(const std::vector<uint8_t>& pixels, const std::vector<uint32_t>& palette, int w,
                                      int h, int flags, int x, int y, int targetW, int targetH) {
  std::vector<int32_t> argb, turned(pixels.size());
  for (uint8_t i : pixels) argb.push_back(static_cast<int32_t>(palette[i]));
  // Flag 4 swaps width and height. The transform is given the size of the turned picture, not of
  // the source: a 5 x 4 module with flag 4 is handled as 4 x 5.
  int tw = flags & 4 ? h : w, th = flags & 4 ? w : h;
  ModulePixels::transform(argb.data(), tw, th, flags, turned.data());
  std::vector<uint16_t> picture(targetW * targetH, 0);
  for (int py = 0; py < th; ++py)
    for (int px = 0; px < tw; ++px) {
      auto c = static_cast<uint32_t>(turned[py * tw + px]);
      // Transparent pixels leave the target's 0 in place. There is no clipping, so the caller must
      // choose a position where the whole turned module fits.
      if (c >> 24) picture[(y + py) * targetW + x + px] = rgb565(c);
    }
  return picture;
}

std::vector<uint16_t> pixelsOf(const Image* image) {
  std::vector<uint16_t> out;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) out.push_back(pixelAt(image, x, y));
  return out;
}

std::vector<int> rectOf(IntArray* rect) { return {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]}; }

// The cache is an array per palette that holds an image per module. The palette must have been
// built with buildPaletteImages first, since its array is read without a null check.
Image* cachedImage(Brevix* bank, int palette, int module) {
  return static_cast<Image*>((*static_cast<ObjectArray*>((*bank->imageCache)[palette]))[module]);
}

}  // namespace

TEST(BrevixPaint, EveryTransformPaintsTheTransformedPixels) {
  // The four corners are 1, 5, 15 and 11, all different, so no two of the eight transforms can
  // give the same picture. The zeros test transparency along the way.
  std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 12, 0, 0, 15, 14, 13, 12, 11};
  for (bool cached : {true, false}) {
    PaintTarget target(16, 16);
    Brevix* bank = loadBank(moduleBank(5, 4, pixels));
    // Without this call the module is decoded while painting; with it the prepared image is used.
    // Both ways must give the same pixels for all eight flags.
    if (cached) bank->buildPaletteImages(0, 0, -1, -1);
    for (int flags = 0; flags < 8; ++flags) {
      SCOPED_TRACE(testing::Message() << (cached ? "cached" : "decoded") << " flags " << flags);
      target.clear();
      bank->paintModule(target.g, 0, 3, 2, flags);
      EXPECT_EQ(pixelsOf(target.image), expectedPicture(pixels, testPalette(0), 5, 4, flags, 3, 2, 16, 16));
    }
  }
}

TEST(BrevixPaint, PalettesPaintTheirOwnColours) {
  PaintTarget target(4, 1);
  std::vector<uint8_t> pixels = {1, 5, 9, 15};
  Brevix* bank = loadBank(moduleBank(4, 1, pixels));
  bank->buildPaletteImages(0, 0, -1, -1);
  bank->buildPaletteImages(1, 0, -1, -1);
  for (int palette : {0, 1}) {
    bank->currentPalette = palette;
    bank->paintModule(target.g, 0, 0, 0, 0);
    EXPECT_EQ(pixelsOf(target.image), expectedPicture(pixels, testPalette(palette ? 0xF8 : 0), 4, 1, 0, 0, 0, 4, 1));
  }
}

TEST(BrevixPaint, CopiedPaletteSharesTheImages) {
  PaintTarget target(1, 1);
  Brevix* bank = loadBank(moduleBank(2, 1, {1, 2}));
  bank->buildPaletteImages(0, 0, -1, -1);
  bank->buildPaletteImages(1, 0, -1, 0);
  // Checked before the comparison, because two missing images would also compare equal.
  ASSERT_NE(cachedImage(bank, 0, 0), nullptr);
  EXPECT_EQ(cachedImage(bank, 0, 0), cachedImage(bank, 1, 0));
}

TEST(BrevixPaint, AlphaProcessingOnlyForModulesWithTransparency) {
  PaintTarget target(1, 1);
  Brevix* opaque = loadBank(moduleBank(2, 1, {1, 2}));
  opaque->buildPaletteImages(0, 0, -1, -1);
  EXPECT_EQ(cachedImage(opaque, 0, 0)->pixelType, kPixelRgb565);
  // Both banks have a transparent colour in the palette. What differs is that this module uses
  // index 0, so the pixel type depends on the pixels and not on the palette.
  Brevix* keyed = loadBank(moduleBank(2, 1, {0, 2}));
  keyed->buildPaletteImages(0, 0, -1, -1);
  EXPECT_NE(cachedImage(keyed, 0, 0)->pixelType, kPixelRgb565);
}

TEST(BrevixPaint, ModulesLargerThanTheDefaultBufferDecode) {
  PaintTarget target(250, 200);
  std::vector<uint8_t> pixels(250 * 200, 3);
  // The last pixel gets its own colour, so the check at (249, 199) fails if decoding stops early
  // or wraps around.
  pixels.back() = 7;
  Brevix* bank = loadBank(moduleBank(250, 200, pixels));
  bank->paintModule(target.g, 0, 0, 0, 0);
  EXPECT_EQ(pixelAt(target.image, 249, 199), rgb565(testPalette(0)[7]));
  EXPECT_EQ(pixelAt(target.image, 0, 0), rgb565(testPalette(0)[3]));
}

TEST(BrevixPaint, PaletteAlphaOperations) {
  TestApplication app;
  SpriteBank source = moduleBank(1, 1, {1});
  source.palettes[0][2] = 0xFFFF00FF;
  source.palettes[1] = std::vector<uint32_t>(16, 0xFF400000);
  Brevix* bank = loadBank(source);
  auto colour = [&](int p, int i) { return static_cast<uint32_t>((*static_cast<IntArray*>((*bank->palettes)[p]))[i]); };
  // With the last argument true the alpha is scaled, not replaced: 255 * 128 / 256 gives 127,
  // which is 0x7F. A colour at alpha 0 stays at 0.
  bank->setPaletteAlpha(0, 128, false, true);
  EXPECT_EQ(colour(0, 1) >> 24, 0x7Fu);
  EXPECT_EQ(colour(0, 0) >> 24, 0u);
  // Now the value replaces the alpha, and the third argument spares the magenta colour key and the
  // transparent colours. Entry 2 therefore still has the 0x7F of the previous call, so these steps
  // depend on their order.
  bank->setPaletteAlpha(0, 0x30, true, false);
  EXPECT_EQ(colour(0, 1) >> 24, 0x30u);
  EXPECT_EQ(colour(0, 2) >> 24, 0x7Fu) << "the colour key keeps its alpha";
  EXPECT_EQ(colour(0, 0) >> 24, 0u) << "transparent colours stay transparent";
  // Without that protection even the transparent entry 0 becomes opaque black.
  bank->setPaletteAlpha(0, 0xFF, false, false);
  EXPECT_EQ(colour(0, 0), 0xFF000000u);
  bank->setPaletteAlphaFrom(0, 1);
  // The new alpha is the red part of the other palette's colour: 0xFF400000 has red 0x40, while
  // its own alpha of 0xFF is ignored.
  EXPECT_EQ(colour(0, 3), (testPalette(0)[3] & 0xFFFFFF) | 0x40000000u);
  EXPECT_TRUE(bank->hasPartialAlpha);
}

TEST(BrevixPaint, NothingPaintsOnceTheSourceDataIsFreed) {
  PaintTarget target(4, 4);
  Brevix* bank = loadBank(moduleBank(2, 2, {1, 1, 1, 1}));
  bank->freeSourceData();
  bank->paintModule(target.g, 0, 0, 0, 0);
  bank->buildPaletteImages(0, 0, -1, -1);
  bank->paintModule(target.g, 0, 0, 0, 1);
  EXPECT_EQ(target.picture(), "....\n....\n....\n....\n");
}

TEST(BrevixPaint, PngTemplateIsRecolouredPerPalette) {
  PaintTarget target(6, 2);
  SpriteBank source;
  source.flags = BankFlag::kPngTemplate | BankFlag::kModulePositions;
  source.colourCount = 4;
  source.palettes = {{0, 0xFFF80000, 0xFF00FC00, 0xFF0000F8}, {0, 0xFF0000F8, 0xFFF80000, 0xFF00FC00}, {0, 0xFFF8FC00, 0, 0}};
  source.templateWidth = 6, source.templateHeight = 2;
  BankModule left = imageModule(3, 2, {1, 2, 3, 0, 1, 2}), right = imageModule(3, 2, {3, 3, 3, 1, 1, 1});
  right.x = 3;
  source.modules = {left, right};
  Brevix* bank = loadBank(source);
  ASSERT_EQ(bank->paletteCount, 3);
  // The palettes are used out of order, so an image made for one of them cannot pass as the image
  // of the next.
  for (int palette : {2, 0, 1}) {
    SCOPED_TRACE(palette);
    target.clear();
    bank->currentPalette = palette;
    // The modules swap places: the right one goes to x 0 and the left one, mirrored, to x 3. A
    // paint that ignored the position within the template would show the wrong half.
    bank->paintModule(target.g, 1, 0, 0, 0);
    bank->paintModule(target.g, 0, 3, 0, 1);
    std::vector<uint16_t> expected = expectedPicture(right.pixels, source.palettes[palette], 3, 2, 0, 0, 0, 6, 2);
    std::vector<uint16_t> mirrored = expectedPicture(left.pixels, source.palettes[palette], 3, 2, 1, 3, 0, 6, 2);
    // Each expected picture is 0 outside its own half, so OR joins the two without mixing colours.
    for (size_t i = 0; i < expected.size(); ++i) expected[i] |= mirrored[i];
    EXPECT_EQ(pixelsOf(target.image), expected);
  }
  std::vector<uint8_t> narrowed = writeSpriteBank(source);
  std::string ihdr = "IHDR";
  auto at = std::search(narrowed.begin(), narrowed.end(), ihdr.begin(), ihdr.end());
  ASSERT_EQ(at[7], 6);
  // The width follows the IHDR tag as four bytes, high byte first, so at[7] is its low byte. With
  // a width of 5 the right module, which spans x 3 to 6, reaches past the edge.
  at[7] = 5;  // the template's width: the right module no longer fits
  EXPECT_EQ(loadBankBytes(narrowed)->moduleCount, 0);
  bank->freeSourceData();
  // Dropping the cache removes the images built earlier, so painting would have to build them
  // again from source data that is gone.
  bank->imageCache = nullptr;
  target.clear();
  bank->currentPalette = 1;
  bank->paintModule(target.g, 1, 0, 0, 0);
  EXPECT_EQ(target.picture(), "......\n......\n") << "a palette whose image can no longer be built";
}

TEST(BrevixPaint, TranslucentRectanglesGoThroughTheFillTile) {
  PaintTarget target(4, 1);
  SpriteBank source;
  source.modules = {drawnModule(ModuleKind::kFilledRect, 2, 1, 0x80FF0000),
                    drawnModule(ModuleKind::kFilledRect, 2, 1, 0xFFFF0000)};
  Brevix* bank = loadBank(source);
  bank->paintModule(target.g, 0, 0, 0, 0);
  bank->paintModule(target.g, 1, 2, 0, 0);
  // The shift leaves the five red bits, from 0 to 31. Half-transparent red over black should land
  // near 16, and the wide limits allow for rounding in the blend.
  int red = pixelAt(target.image, 0, 0) >> 11;
  EXPECT_GT(red, 8);
  EXPECT_LT(red, 24);
  EXPECT_EQ(pixelAt(target.image, 3, 0), 0xF800);
}

TEST(BrevixPaint, DrawnModulesCoverTheirSize) {
  PaintTarget target(6, 5);
  SpriteBank source;
  source.modules = {drawnModule(ModuleKind::kRectOutline, 4, 3, 0xFFFFFFFF),
                    drawnModule(ModuleKind::kEmptyBox, 4, 3, 0xFFFFFFFF)};
  Brevix* bank = loadBank(source);
  bank->paintModule(target.g, 0, 1, 1, 0);
  bank->paintModule(target.g, 1, 0, 0, 0);
  // The outline fills exactly columns 1 to 4 and rows 1 to 3. The empty box was painted at (0, 0),
  // so anything it drew would show in the first row.
  EXPECT_EQ(target.picture(), "......\n.####.\n.#..#.\n.####.\n......\n");
}

TEST(BrevixPaint, FramesCombineTransformsAndMirrorOffsets) {
  TestApplication app;
  SpriteBank source;
  source.modules = {drawnModule(ModuleKind::kEmptyBox, 10, 4, 0)};
  source.frames = {frameOf({{0, 3, 0, 0, 0}}), frameOf({{0, 0, 0, 0, 16 | 1}}), frameOf({{0, 0, 0, 0, 4}}), frameOf({})};
  source.anims = {{{{0, 1, 7, 2, 0}}}};
  Brevix* bank = loadBank(source);
  IntArray* rect = newIntArray(4);
  // Bounds are left, top, right, bottom. The 10 x 4 module has offset 3, so at x 100 it spans 103
  // to 113; mirrored it starts at 100 - (3 + 10) = 87. A nested entry's flags are combined with
  // the caller's by XOR, so mirroring twice gives 103 again. An empty frame keeps the start values
  // of the measuring.
  struct Case {
    const char* name;
    int frame, x, flags;
    std::vector<int> bounds;
  } cases[] = {
      {"plain", 0, 100, 0, {103, 0, 113, 4}},
      {"mirrored offset lands at -(3 + 10)", 0, 100, 1, {87, 0, 97, 4}},
      {"nested frame mirrored by its entry", 1, 100, 0, {87, 0, 97, 4}},
      {"mirrors cancel by XOR", 1, 100, 1, {103, 0, 113, 4}},
      {"rotated module swaps its size", 2, 0, 0, {0, 0, 4, 10}},
      {"frame without modules", 3, 0, 0, {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}},
  };
  for (const Case& c : cases) {
    bank->getFrameBounds(rect, c.frame, c.x, 0, c.flags);
    EXPECT_EQ(rectOf(rect), c.bounds) << c.name;
  }
  bank->getAnimFrameBounds(rect, 0, 0, 100, 50, 1);
  // The animation offset 7 is mirrored too, which puts the frame at 93. The module then runs from
  // 93 - 13 = 80 to 93 - 3 = 90.
  EXPECT_EQ(rectOf(rect), (std::vector<int>{100 - 7 - 13, 52, 100 - 7 - 3, 56})) << "mirrored animation offset";
  bank->getAnimFrameBounds(rect, 0, 0, 100, 50, 0);
  EXPECT_EQ(rectOf(rect), (std::vector<int>{100 + 7 + 3, 52, 100 + 7 + 13, 56}));
  bank->getModuleRect(rect, 0, 5, 6, 4);
  EXPECT_EQ(rectOf(rect), (std::vector<int>{5, 6, 9, 16}));
}

TEST(BrevixPaint, NestedFramePaintsLikeItsFrameUnderTheXoredFlags) {
  PaintTarget target(12, 12);
  SpriteBank source = moduleBank(3, 2, {1, 2, 3, 4, 5, 6});
  source.frames = {frameOf({{0, 1, 2, 0, 4}}), frameOf({{0, 2, 1, 0, 16 | 3}})};
  Brevix* bank = loadBank(source);
  // The nested entry's offset (2, 1) is mirrored by the caller's flag 1 only: -(2 + 0).
  bank->paintFrame(target.g, 0, 4 - 2, 5 + 1, 3 ^ 1, 0, 0);
  std::vector<uint16_t> direct = pixelsOf(target.image);
  target.clear();
  bank->paintFrame(target.g, 1, 4, 5, 1, 0, 0);
  EXPECT_EQ(pixelsOf(target.image), direct);
  // Two blank pictures would also be equal, so this makes sure that something was painted.
  EXPECT_NE(target.picture().find('#'), std::string::npos);
}

TEST(BrevixPaint, ArcsTurnWithTheTransformAndTrianglesDoNot) {
  PaintTarget target(40, 40);
  SpriteBank source;
  BankModule arc = drawnModule(ModuleKind::kFilledArc, 30, 20, 0xFFFFFFFF);
  arc.params[0] = 30, arc.params[1] = 120;
  BankModule outline = arc;
  outline.kind = ModuleKind::kArcOutline;
  BankModule triangle = drawnModule(ModuleKind::kFilledTriangle, 0, 0, 0xFFFFFFFF);
  triangle.params[0] = 20, triangle.params[1] = 3, triangle.params[2] = 5, triangle.params[3] = 25;
  source.modules = {arc, outline, triangle};
  Brevix* bank = loadBank(source);
  for (int flags = 0; flags < 8; ++flags) {
    SCOPED_TRACE(flags);
    // The three adjustments are applied in this order, and each works on the result of the one
    // before. With flags 7 the start goes 30, 60, -60, -150 and the span becomes -120.
    int start = 30, span = 120;
    if (flags & 1) start = 90 - start;
    if (flags & 2) start = -start, span = -span;
    if (flags & 4) start -= 90;
    int w = flags & 4 ? 20 : 30, h = flags & 4 ? 30 : 20;
    for (int module : {0, 1}) {
      target.clear();
      target.g->setColor(0xFFFFFF);
      if (module == 0) target.g->fillArc(5, 5, w, h, start, span);
      else target.g->drawArc(5, 5, w, h, start, span);
      std::string direct = target.picture();
      target.clear();
      bank->paintModule(target.g, module, 5, 5, flags);
      EXPECT_EQ(target.picture(), direct) << "module " << module;
    }
    target.clear();
    // The module's parameters are two corners relative to the paint position: (20, 3) and (5, 25)
    // become (25, 8) and (10, 30). This drawing is the same for every value of flags.
    target.g->fillTriangle(5, 5, 25, 8, 10, 30);
    std::string direct = target.picture();
    target.clear();
    bank->paintModule(target.g, 2, 5, 5, flags);
    EXPECT_EQ(target.picture(), direct);
  }
}

// A bank refused by its checks and one "loaded" from a missing pack entry keep no tables: asked
// for the frames and animations a good bank would have, they paint and measure nothing, and an
// animation player on them is over at once.
TEST(BrevixPaint, RefusedAndEmptyBanksPaintMeasureAndAnimateNothing) {
  PaintTarget target(8, 8);
  SpriteBank source = moduleBank(2, 2, {1, 2, 3, 4});
  source.frames = {frameOf({{0, 0, 0, 0, 0}})};
  source.anims = {{{{0, 1, 0, 0, 0}}}};
  SpriteBank spoiled = source;
  // The bank has a single module, so index 5 names none and the load is refused. The copy leaves
  // source intact for the check at the end.
  spoiled.frames[0].modules[0].index = 5;
  LogCapture log;
  Brevix* refused = loadBank(spoiled);
  ASSERT_EQ(log.messages().size(), 1u);
  Brevix* empty = newObject<Brevix>();
  empty->initFields();
  empty->load(nullptr, 0, 0, 0, 0);
  // The player's render takes no graphics argument, so the target has to be set here for its
  // painting to be seen.
  statics<KSLibLoopStatics>().graphics = target.g;

  for (Brevix* bank : {refused, empty}) {
    SCOPED_TRACE(bank == refused ? "refused" : "empty");
    bank->paintModule(target.g, 0, 1, 1, 0);
    bank->paintFrame(target.g, 0, 1, 1, 0, 0, 0);
    bank->paintAnimFrame(target.g, 0, 0, 1, 1, 0, 0, 0);
    auto* player = newObject<KSLibPlayer>(bank, 1, 1);
    player->setAnim(0, -1);
    player->update(100);
    EXPECT_TRUE(player->finished);
    player->render();
    std::string picture = target.picture();
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 0) << picture;

    IntArray* rect = newIntArray(4);
    bank->getFrameBounds(rect, 0, 3, 4, 0);
    // The empty box still lies at the requested position: left equals right and top equals bottom,
    // unlike the start values a good bank gives for a frame without modules.
    EXPECT_EQ(rectOf(rect), (std::vector<int>{3, 4, 3, 4}));
    bank->getAnimFrameBounds(rect, 0, 0, 5, 6, 0);
    EXPECT_EQ(rectOf(rect), (std::vector<int>{5, 6, 5, 6}));
    bank->getModuleRect(rect, 0, 7, 1, 0);
    EXPECT_EQ(rectOf(rect), (std::vector<int>{7, 1, 7, 1}));
  }
  // The good bank does paint: the test would see it.
  loadBank(source)->paintAnimFrame(target.g, 0, 0, 1, 1, 0, 0, 0);
  std::string painted = target.picture();
  EXPECT_EQ(std::count(painted.begin(), painted.end(), '#'), 4);
}

// A bank shorter than its caller expects: every index outside the bank's own counts answers the
// empty value (size 0, a zero rectangle, no frame, nothing painted) and reads nothing outside.
TEST(BrevixPaint, IndexesOutsideTheBankAnswerTheEmptyValue) {
  PaintTarget target(8, 8);
  SpriteBank source = moduleBank(2, 2, {1, 2, 3, 4});
  source.flags |= BankFlag::kFrameRects;
  source.frames = {frameOf({{0, 0, 0, 0, 0}})};
  source.frames[0].rects = {{1, 1, 2, 2}};
  source.frames[0].bounds = {0, 0, 2, 2};
  // Two animations of one frame each: frame 1 of animation 0 lies in the table, past its count.
  source.anims = {{{{0, 1, 0, 0, 0}}}, {{{0, 1, 0, 0, 0}}}};
  Brevix* bank = loadBank(source);
  ASSERT_EQ(bank->getFrameCount(), 1);
  IntArray* rect = newIntArray(4);
  auto zeroRect = [&] {
    // Despite the name this fills the rectangle with 9s, so the zeros expected afterwards must
    // have been written by the call under test.
    for (int i = 0; i < 4; ++i) (*rect)[i] = 9;
  };
  for (int frame : {-1, 1, 1000, INT32_MIN}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(bank->getFrameWidth(frame), 0);
    EXPECT_EQ(bank->getFrameHeight(frame), 0);
    zeroRect();
    bank->getFrameRect(frame, 0, rect, 0);
    EXPECT_EQ(rectOf(rect), (std::vector<int>{0, 0, 0, 0}));
    bank->paintFrameModule(target.g, frame, 0, 1, 1, 0, 0, 0);
  }
  for (int index : {-1, 1}) {
    zeroRect();
    bank->getFrameRect(0, index, rect, 0);
    EXPECT_EQ(rectOf(rect), (std::vector<int>{0, 0, 0, 0})) << index;
    bank->paintFrameModule(target.g, 0, index, 1, 1, 0, 0, 0);
  }
  // {0, 1} is the subtle pair: it is past the end of animation 0, yet the flat table has an entry
  // there, the first one of animation 1. It is caught by the animation's own count, not by the
  // table size. The extreme values also catch index sums that overflow.
  const struct {
    int anim, aframe;
  } outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 1}, {1, 1}, {INT32_MAX, 0}};
  for (const auto& a : outside) {
    SCOPED_TRACE(testing::Message() << a.anim << "/" << a.aframe);
    EXPECT_EQ(bank->getAnimFrame(a.anim, a.aframe), -1);
    zeroRect();
    bank->getAnimFrameRect(a.anim, a.aframe, 0, rect, 0, true);
    EXPECT_EQ(rectOf(rect), (std::vector<int>{0, 0, 0, 0}));
    bank->paintAnimFrame(target.g, a.anim, a.aframe, 1, 1, 0, 0, 0);
  }
  for (int module : {-1, 1}) {
    EXPECT_EQ(bank->buildModuleRgb(module), nullptr) << module;
    bank->paintModule(target.g, module, 1, 1, 0);
  }
  bank->buildPaletteImages(0, 0, -1, -1);
  IntArray* argb = newIntArray(4);
  for (int palette : {-1, 2}) {
    bank->createModuleImage(argb, 2, 2, palette, 0);
    bank->buildPaletteImages(palette, 0, -1, -1);
  }
  // Palette 0 is valid and its images are built, so here the module index is what lies outside.
  bank->createModuleImage(argb, 2, 2, 0, 1);
  bank->createModuleImage(argb, 2, 2, 0, -1);
  // The target has not been cleared since the start, so a stray pixel from any of the calls above
  // would show up here.
  std::string picture = target.picture();
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 0) << picture;

  // The same calls inside the bank do answer: the test would see them.
  EXPECT_EQ(bank->getFrameWidth(0), 2);
  bank->getAnimFrameRect(1, 0, 0, rect, 0, false);
  EXPECT_EQ(rectOf(rect), (std::vector<int>{1, 1, 2, 2}));
  bank->paintFrameModule(target.g, 0, 0, 1, 1, 0, 0, 0);
  picture = target.picture();
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 4);
}
