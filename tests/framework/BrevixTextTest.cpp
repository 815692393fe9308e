/*
 * Checks how a bitmap font measures, draws, wraps and pages text, using a tiny font whose numbers
 * can be added up by hand. fontSource builds the sprite bank, loadFont loads it and attaches the
 * character map, and small helpers convert between C++ values and runtime objects. Measured sizes
 * come back through BrevixStatics rather than as return values, so tests read them after the call.
 * Drawing tests compare a small PaintTarget's picture or single pixels.
 */
#include <gtest/gtest.h>

#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/datatool/FontWriter.h"

using namespace datatool;

namespace {

// Advances: A 4, B 6, a and b 3, space 2, underscore 4, missing characters 5. Line height 8,
// line spacing 2. Each glyph is a filled bar from the pen position, so pictures show the pen.
struct Glyph {
  char16_t c;
  int advance, width, y, h;
};
constexpr Glyph kGlyphs[] = {{u'A', 4, 3, 0, 7}, {u'B', 6, 5, 0, 7}, {u'a', 3, 2, 0, 7},
                             {u'b', 3, 2, 0, 7}, {u' ', 2, 0, 0, 0}, {u'_', 4, 4, 7, 1}};

// Frame 0 carries the metrics and frame 1 the missing character, so the entries of kGlyphs get
// frames 2 to 7 in order. The x of a frame's first module, an empty box, is the advance; the
// visible bar is a second module. Fewer than 3 metricsModules cut the metrics frame short, to
// provoke its refusal.
SpriteBank fontSource(int metricsModules = 3) {
  SpriteBank bank;
  bank.flags = BankFlag::kPalettes;
  bank.colourCount = 2;
  bank.palettes = {{0, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {0, 0xFFFFFFFF}};
  bank.modules = {drawnModule(ModuleKind::kEmptyBox, 0, 0, 0), drawnModule(ModuleKind::kFilledRect, 4, 7, 0xFFFFFFFF)};
  BankFrame metrics = frameOf({{0, 0, 0, 0, 0}, {0, 0, 8, 0, 0}, {0, 0, 10, 0, 0}});
  metrics.modules.resize(metricsModules);
  bank.frames = {metrics, frameOf({{0, 5, 0, 0, 0}, {1, 0, 0, 0, 0}})};
  for (const Glyph& g : kGlyphs) {
    BankFrame frame = frameOf({{0, g.advance, 0, 0, 0}});
    if (g.width) {
      frame.modules.push_back({static_cast<int>(bank.modules.size()), 0, g.y, 0, 0});
      bank.modules.push_back(drawnModule(ModuleKind::kFilledRect, g.width, g.h, 0xFFFFFFFF));
    }
    bank.frames.push_back(frame);
  }
  return bank;
}

ShortArray* shortArrayOf(const std::vector<int16_t>& values) {
  ShortArray* a = newShortArray(static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) (*a)[static_cast<int32_t>(i)] = values[i];
  return a;
}

Brevix* loadFont(int metricsModules = 3) {
  Brevix* font = loadBank(fontSource(metricsModules));
  std::u16string characters;
  for (const Glyph& g : kGlyphs) characters += g.c;
  font->setCharMap(shortArrayOf(makeCharMap(characters, 2, 3)));
  return font;
}

String* text(const std::u16string& units) {
  String* s = newObject<String>();
  // The length is passed explicitly, so a zero unit inside the string survives as the argument of
  // a control code.
  s->init(reinterpret_cast<const uint16_t*>(units.data()), static_cast<int32_t>(units.size()));
  return s;
}

std::vector<int> lineTable(ShortArray* table) {
  std::vector<int> out;
  // Entry 0 is the line count n and each line adds its end position and its width, so 2n + 1
  // entries are in use.
  for (int i = 0; i <= 2 * (*table)[0]; ++i) out.push_back((*table)[i]);
  return out;
}

}  // namespace

// One charSpacing falls between A and B and none after B, and a bold glyph is one pixel wider. The
// code \x02 draws the frame numbered by the next unit, here 3, which is B. Palette and underline
// codes take no width. Literals are split after hex escapes because \x03A would be read as one
// unit.
TEST(BrevixText, MeasuresWithSpacingBoldAndNewlines) {
  struct Case {
    const char16_t* text;
    int charSpacing, width, height;
  } cases[] = {
      {u"A\\^B", 0, 4 + 6 + 1, 8},
      {u"AB", 1, 4 + 6 + 1, 8},
      {u"A\nBB\nA", 0, 12, 8 * 3 + 2 * 2},
      {u"A B", 0, 4 + 2 + 6, 8},
      {u"Z", 0, 5, 8},
      {u"\x02\x03" u"A", 0, 6 + 4, 8},
      {u"\x01\x02" u"A\\1\\_", 0, 4, 8},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Brevix* font = loadFont();
    ASSERT_EQ(font->lineHeight, 8);
    ASSERT_EQ(font->lineSpacing, 2);
    ASSERT_EQ(font->spaceWidth, 2);
    font->charSpacing = c.charSpacing;
    font->measureString(text(c.text), nullptr);
    EXPECT_EQ(statics<BrevixStatics>().textWidth, c.width) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(statics<BrevixStatics>().textHeight, c.height);
    EXPECT_FALSE(font->bold) << "measuring works on a copy of the bold state";
  }
}

TEST(BrevixText, BoldDrawsTheGlyphTwiceOnePixelApart) {
  PaintTarget target(14, 8);
  Brevix* font = loadFont();
  // A covers columns 0 to 2 and moves the pen to 4. B is 5 wide and drawn at 4 and again at 5, so
  // it fills the six columns 4 to 9.
  font->drawString(target.g, text(u"A\\^B"), 0, 0, 0, false);
  EXPECT_TRUE(font->bold);
  EXPECT_EQ(target.picture().substr(0, 15), "###.######....\n");
}

TEST(BrevixText, AnchorsPlaceTheWholeBlock) {
  PaintTarget target(30, 40);
  Brevix* font = loadFont();
  // A alone is 4 wide and would start at x 18 if each line were centred by itself, so its lit
  // pixel at 17 shows that the block is placed as a whole.
  font->drawString(target.g, text(u"A\nB"), 20, 20, 1 | 2, false);
  // 6 wide and 18 high, centred on (20, 20): both lines start at x 17, the first at y 11.
  EXPECT_EQ(pixelAt(target.image, 17, 11), 0xFFFF);
  EXPECT_EQ(pixelAt(target.image, 16, 11), 0);
  EXPECT_EQ(pixelAt(target.image, 17, 10), 0);
  EXPECT_EQ(pixelAt(target.image, 17, 21), 0xFFFF);
  EXPECT_EQ(pixelAt(target.image, 16, 21), 0);
  EXPECT_EQ(pixelAt(target.image, 21, 21), 0xFFFF);
  target.clear();
  // This block is 10 wide and 8 high with its right and bottom edges at 20, so it starts at (10,
  // 12).
  font->drawString(target.g, text(u"AB"), 20, 20, 8 | 32, false);
  EXPECT_EQ(pixelAt(target.image, 10, 12), 0xFFFF);
  EXPECT_EQ(pixelAt(target.image, 9, 12), 0);
}

TEST(BrevixText, ControlCodesChangeAndRestoreThePalette) {
  PaintTarget target(30, 10);
  Brevix* font = loadFont();
  font->currentPalette = 1;
  font->drawString(target.g, text(u"\\2A"), 0, 0, 0, false);
  EXPECT_EQ(font->currentPalette, 2);
  font->drawString(target.g, text(u"\\9A\x01\x05"), 0, 0, 0, false);
  EXPECT_EQ(font->currentPalette, 2) << "palettes the bank does not have are ignored";
  statics<BrevixStatics>().savedPalette = 1;
  // The literal holds a zero unit, so its length of 6 is given; without it the string would end
  // after the first unit.
  font->drawString(target.g, text(std::u16string(u"\x01\x00" u"A\x01\xFF" u"B", 6)), 0, 0, 0, false);
  EXPECT_EQ(font->currentPalette, 1) << "0xFF returns to the saved palette";
  font->drawString(target.g, text(u"\x01\x02" u"A"), 0, 0, 0, true);
  EXPECT_EQ(font->currentPalette, 1) << "restored at the end of a drawing that asked for it";
  font->drawString(target.g, text(u"\\_A"), 0, 0, 0, false);
  EXPECT_TRUE(font->underline);
}

// A break at spaces leaves the whole run of them on the earlier line without counting their width:
// "aa   bb" ends its first line at 5 with width 6. A newline ends the line at its own position and
// the next line begins after it. A word wider than the limit stays whole, like "aaaaa" with 15
// against 6.
TEST(BrevixText, WrapsIntoTheLineTable) {
  struct Case {
    const char16_t* text;
    int maxWidth;
    std::vector<int> table;
  } cases[] = {
      {u"aa bb", 6, {2, 3, 6, 5, 6}},
      {u"aaaaa", 6, {1, 5, 15}},
      {u"aa   bb", 7, {2, 5, 6, 7, 6}},
      {u"aa\nbb", 20, {2, 2, 6, 5, 6}},
      // A wide word after a newline is never broken at a space of the line before.
      {u"a a\nbbbbbb", 8, {2, 3, 8, 10, 18}},
  };
  for (const Case& c : cases) {
    TestApplication app;
    Brevix* font = loadFont();
    EXPECT_EQ(lineTable(font->wrapText(text(c.text), c.maxWidth)), c.table)
        << testing::PrintToString(std::u16string(c.text));
  }
}

TEST(BrevixText, WrapStopsAtTheLastLineTheTableHolds) {
  TestApplication app;
  Brevix* font = loadFont();
  std::u16string many;
  for (int i = 0; i < 300; ++i) many += u"a ";
  // Each a fills the 3 pixels by itself, so 300 lines would be needed. The last line in the table
  // takes all that is left and ends at 600, the length of the text.
  ShortArray* table = font->wrapText(text(many), 3);
  ASSERT_EQ((*table)[0], 199);
  EXPECT_EQ((*table)[1], 2);
  EXPECT_EQ((*table)[1 + 2 * 198], 600);
}

TEST(BrevixText, WrappedTextJoinsItsLinesWithTheSeparator) {
  TestApplication app;
  Brevix* font = loadFont();
  // The break at the width limit puts the separator after the space, which stays; the newline in
  // the text is kept and gets no separator.
  String* wrapped = font->wrapTextToString(text(u"aa bb\nab"), 6);
  String* separator = StringPool::get(StringPoolIndex::kStrLineSeparator);
  ASSERT_NE(separator, nullptr);
  std::u16string expected = u"aa ";
  for (int i = 0; i < separator->length(); ++i) expected += static_cast<char16_t>(separator->charAt(i));
  expected += u"bb\nab";
  std::u16string actual;
  for (int i = 0; i < wrapped->length(); ++i) actual += static_cast<char16_t>(wrapped->charAt(i));
  EXPECT_EQ(actual, expected);
}

TEST(BrevixText, PagesRevealUpToTheirCharacterLimit) {
  PaintTarget target(20, 30);
  Brevix* font = loadFont();
  String* s = text(u"AB A\nBA");
  ShortArray* table = font->wrapText(s, 100);
  font->drawTextPage(target.g, s, table, 0, 0, 0, -1, 0, 0);
  EXPECT_EQ(target.picture().find('#'), std::string::npos);
  // The limit counts the space too: 3 characters give "AB ", which looks the same as AB.
  font->drawTextPage(target.g, s, table, 0, 0, 0, -1, 0, 3);
  std::string limited = target.picture();
  target.clear();
  font->drawString(target.g, text(u"AB"), 0, 0, 0, false);
  EXPECT_EQ(limited, target.picture());
  EXPECT_EQ(statics<BrevixStatics>().textLimit, -1);
  target.clear();
  font->drawTextPage(target.g, s, table, 0, 0, 1, 1, 0, -1);
  EXPECT_EQ(pixelAt(target.image, 0, 0), 0xFFFF) << "the second line starts after its newline";
}

TEST(BrevixText, RefusesBadCharacterMapsAndMetrics) {
  // A map starts with its bucket count and a character and frame for each bucket; groups of
  // bucket, length and further values follow. The second map names bucket 1 where only bucket 0
  // exists, and the third gives a length of 4 with 2 values left.
  struct Case {
    const char* name;
    std::vector<int16_t> map;
    int metricsModules;
    const char* message;
  } cases[] = {
      {"no buckets", {0}, 3, "character map refused"},
      {"group names a missing bucket", {1, 'A', 2, 1, 0}, 3, "character map refused"},
      {"group longer than the map", {1, 'A', 2, 0, 4, 'B', 3}, 3, "character map refused"},
      {"metrics frame of two modules", {1, 'A', 2}, 2, "font metrics refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApplication app;
    Brevix* font = loadBank(fontSource(c.metricsModules));
    // Capture starts after the bank is loaded, so the single message has to come from setCharMap,
    // for bad metrics as well.
    LogCapture log;
    font->setCharMap(shortArrayOf(c.map));
    std::vector<std::string> lines = log.messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(c.message, 0), 0u) << lines[0];
    if (c.metricsModules == 3) {
      EXPECT_EQ(font->getCharFrame(u'A'), 1);
    }
  }
}

TEST(BrevixText, FontWriterGlyphsLoadAndMeasure) {
  TestApplication app;
  FontSpec spec;
  spec.characters = u"AB ab_";
  spec.pixelSize = 14;
  FontBank made;
  std::string error;
  ASSERT_TRUE(makeFont(spec, made, error)) << error;
  Brevix* font = loadBank(made.bank);
  font->setCharMap(shortArrayOf(made.charMap));
  // Frames follow the order of spec.characters from 2 on, so the underscore, the sixth, gets 7; Q
  // is not listed and falls back to 1.
  EXPECT_EQ(font->getCharFrame(u'A'), 2);
  EXPECT_EQ(font->getCharFrame(u'_'), 7);
  EXPECT_EQ(font->getCharFrame(u'Q'), 1);
  EXPECT_GT(font->lineHeight, 10);
  EXPECT_GT(font->spaceWidth, 0);
  font->measureString(text(u"AB"), nullptr);
  EXPECT_EQ(statics<BrevixStatics>().textWidth, made.bank.frames[2].modules[0].x + made.bank.frames[3].modules[0].x);
}

TEST(BrevixText, RefusedFontDrawsNothingAndMeasuresNothing) {
  PaintTarget target(10, 10);
  Brevix* font;
  {
    LogCapture log;
    font = loadBankBytes({0, 0, 0, 0, 0, 0, 5, 0});
    font->setCharMap(nullptr);
    EXPECT_EQ(log.messages().size(), 2u);
  }
  font->measureString(text(u"A b"), nullptr);
  EXPECT_EQ(statics<BrevixStatics>().textWidth, 0);
  // The text includes underline and bold codes because they must not leave pixels either.
  font->drawString(target.g, text(u"\\_A b\\^c"), 0, 0, 0, false);
  EXPECT_EQ(target.picture().find('#'), std::string::npos);
  EXPECT_GE((*font->wrapText(text(u"A b"), 1))[0], 1);
}
