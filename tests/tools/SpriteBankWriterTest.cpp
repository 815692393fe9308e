/*
 * Encodes modules, colours and PNG templates with datatool and reads them back through the
 * framework's own decoders, so writer and reader must agree on each format. Pixel data comes from
 * a seeded generator, which makes a failing case repeatable. The palettes are chosen so that a
 * decoded colour shows which index it came from.
 */
#include "tools/datatool/SpriteBankWriter.h"

#include <gtest/gtest.h>

#include <random>

#include "framework/ModulePixels.h"
#include "framework/PngTemplate.h"

using namespace datatool;

namespace {

// A module of random indexes below `colours`, with long runs mixed in so the run-length
// encoders use both their run and literal forms.
BankModule randomModule(int w, int h, int colours, bool withAlpha, uint32_t seed) {
  std::mt19937 random(seed);
  BankModule m;
  m.w = w, m.h = h;
  for (int i = 0; i < w * h;) {
    // About one time in three a run of 1 to 200 equal pixels, otherwise a single one. The alpha
    // value is held for the whole run too, so the alpha plane also gets long runs.
    int run = random() % 3 == 0 ? 1 + random() % 200 : 1;
    uint8_t index = static_cast<uint8_t>(random() % colours);
    uint8_t alpha = random() % 2 ? 0xFF : static_cast<uint8_t>(random() % 256);
    // The second condition cuts the last run at the module's end, so there are exactly w * h
    // pixels.
    for (int k = 0; k < run && i < w * h; ++k, ++i) {
      m.pixels.push_back(index);
      if (withAlpha) m.alpha.push_back(alpha);
    }
  }
  return m;
}

}  // namespace

TEST(SpriteBankWriter, EveryEncodingDecodesBackToItsPixels) {
  struct Case {
    int encoding, colours;
  } cases[] = {{0x0200, 2},   {0x0400, 4},  {0x1600, 16},  {0x5602, 256}, {0x56F2, 256},
               {0x64F0, 16},  {0x64F0, 256}, {0x64F0, 3},  {0xA640, 16},  {0xA256, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.encoding << std::dec << " K=" << c.colours);
    bool alpha = ModulePixels::hasAlphaPlane(c.encoding);
    // 37 x 23 gives 851 pixels, which is no multiple of 2, 4 or 8, so the module does not end on a
    // round count.
    BankModule m = randomModule(37, 23, c.colours, alpha, c.encoding + c.colours);
    std::vector<uint8_t> data = encodeModulePixels(c.encoding, c.colours, m);
    std::vector<int32_t> palette(c.colours);
    // Entry i is the opaque grey with i in each channel: index 5 decodes to 0xFF050505, which
    // makes a wrong index readable from the colour.
    for (int i = 0; i < c.colours; ++i) palette[i] = static_cast<int32_t>(0xFF000000u | (i * 0x010101u));
    // Leaves the extra room that `overshoot` asks for beyond the last pixel; the comparison below
    // covers the module's own pixels.
    std::vector<int32_t> out(m.pixels.size() + ModulePixels::overshoot(c.encoding));
    ModulePixels::Source source{data.data(), data.size(), c.encoding, ModulePixels::runFields(c.colours)};
    ASSERT_TRUE(ModulePixels::coversModule(source, 37 * 23));
    ASSERT_TRUE(ModulePixels::decode(source, 37 * 23, {palette.data(), c.colours}, out.data()));
    for (size_t i = 0; i < m.pixels.size(); ++i) {
      uint32_t expected = 0xFF000000u | (m.pixels[i] * 0x010101u);
      // With an alpha plane, the pixel's own alpha takes the place of the palette's 0xFF.
      if (alpha) expected = (expected & 0xFFFFFF) | static_cast<uint32_t>(m.alpha[i]) << 24;
      ASSERT_EQ(static_cast<uint32_t>(out[i]), expected) << "pixel " << i;
    }
  }
}

TEST(SpriteBankWriter, ColoursRoundTripThroughTheirFormats) {
  struct Case {
    int format;
    // The opaque samples use channel values with clear low bits, such as F8, FC and 08, and come
    // back unchanged. In formats 0x6505 and 0x5515 both samples with alpha 0 come back as
    // 0x00FF00FF, whatever colour they had.
    uint32_t argb, stored;
  } cases[] = {
      {0x8888, 0x80123456, 0x80123456}, {0x6505, 0xFFF8FC08, 0xFFF8FC08}, {0x6505, 0x00000000, 0x00FF00FF},
      {0x5515, 0xFFF8F808, 0xFFF8F808}, {0x5515, 0x00F800F8, 0x00FF00FF},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = encodeColour(c.format, c.argb);
    ASSERT_EQ(static_cast<int>(bytes.size()), ModulePixels::colourSize(c.format));
    EXPECT_EQ(ModulePixels::decodeColour(c.format, bytes.data()), c.stored) << std::hex << c.argb;
  }
}

TEST(SpriteBankWriter, PngTemplateHoldsPaletteZeroWhereOthersArePatched) {
  SpriteBank bank;
  bank.flags = BankFlag::kPngTemplate | BankFlag::kModulePositions;
  bank.colourCount = 4;
  bank.palettes = {{0xFF000000, 0xFFFF0000, 0x8000FF00, 0x00000000}, {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444}};
  bank.templateWidth = 4, bank.templateHeight = 2;
  BankModule m;
  m.w = 4, m.h = 2, m.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  bank.modules = {m};
  std::vector<uint8_t> png = writePngTemplate(bank);
  // Must hold before `readPalette` goes into the data. The colour count has to match: the same
  // template is refused for 5 colours.
  ASSERT_TRUE(PngTemplate::fits(png.data(), png.size(), 4));
  EXPECT_FALSE(PngTemplate::fits(png.data(), png.size(), 5));
  std::vector<uint8_t> zero(PngTemplate::paletteBytes(4));
  PngTemplate::readPalette(png.data(), 4, zero.data());
  // Compares the stored palette bytes with those made directly from palette 0; palette 1 must
  // leave no trace in the template.
  EXPECT_EQ(zero, pngPaletteChunks(bank.palettes[0]));
}
