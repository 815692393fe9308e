/*
 * Writes sprite banks to bytes, loads them into a Brevix and checks that the tables match the
 * source, or that a bank the loader cannot take is left empty. sampleBank supplies a bank with
 * every module kind, and the tests vary it by flags, by spoiling one value before it is written,
 * or by changing the written bytes. Accepted banks are read both through raw tables and through
 * the getters, while refused ones must report no modules. A TestApplication has to exist before a
 * bank is loaded, since the tests create one first throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/classlib/Hashtable.h"
#include "tests/framework/SpriteBankFixture.h"
#include "tests/support/LogCapture.h"

using namespace datatool;

namespace {

// Widens the stored fields and adds optional tables, so that one bank can be tested in its plain
// layout and in this one. Frame bounds stay the stored ones, because kComputedBounds is not set.
constexpr uint32_t kWideEverything = BankFlag::kWideModuleSize | BankFlag::kModulePositions | BankFlag::kWideDataLengths |
                                     BankFlag::kWideFrameValues | BankFlag::kModulePalettes | BankFlag::kFrameRects |
                                     BankFlag::kWideAnimOffsets;

// One module of every kind, two palettes, frames with rectangles and a nested frame, and two
// animations: the bank every layout test starts from.
SpriteBank sampleBank(uint32_t extraFlags) {
  SpriteBank bank;
  bank.flags = BankFlag::kPalettes | BankFlag::kPalettedModules | BankFlag::kFrameRects | extraFlags;
  bank.colourCount = 4;
  bank.palettes = {{0x00000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0x00000000, 0xFF111111, 0xFF222222, 0xFF333333}};
  bank.encoding = 0x1600;
  BankModule image = imageModule(3, 2, {1, 2, 3, 3, 2, 1});
  image.x = 7, image.y = 9;
  BankModule arc = drawnModule(ModuleKind::kFilledArc, 12, 10, 0xFF808080);
  arc.params[0] = 45, arc.params[1] = -90;
  BankModule triangle = drawnModule(ModuleKind::kTriangleOutline, 0, 0, 0xFFFFFFFF);
  triangle.params[0] = 5, triangle.params[1] = 0, triangle.params[2] = 0, triangle.params[3] = -6;
  bank.modules = {image,
                  drawnModule(ModuleKind::kRectOutline, 4, 5, 0xFF102030),
                  drawnModule(ModuleKind::kFilledRect, 6, 7, 0x80FF0000),
                  drawnModule(ModuleKind::kEmptyBox, 8, 9, 0),
                  drawnModule(ModuleKind::kArcOutline, 20, 10, 0xFF00FF00),
                  arc,
                  triangle,
                  drawnModule(ModuleKind::kFilledTriangle, 0, 0, 0xFF0000FF)};
  // The five values are index, x, y, palette and flags. Flag 4 turns the 6 x 7 rectangle; in the
  // next frame flag 16 makes the index name a frame, so frame 0 is nested at (10, 20).
  BankFrame first = frameOf({{0, -3, 4, 1, 1}, {2, 5, -6, 0, 4}});
  first.rects = {{-2, -3, 10, 12}, {1, 2, 3, 4}};
  first.bounds = {-3, -6, 14, 12};
  BankFrame nested = frameOf({{0, 10, 20, 0, 16 | 2}, {3, 0, 0, 0, 0}});
  // 200 does not fit in a signed byte: read back with a sign it would come out as -56.
  nested.rects = {{0, 0, 200, 100}};
  nested.bounds = {0, 0, 13, 22};
  bank.frames = {first, nested};
  bank.anims = {{{{0, 2, 3, -4, 1}, {1, 1, 0, 0, 2}}}, {{{1, 5, -100, 100, 0}}}};
  return bank;
}

}  // namespace

TEST(BrevixLoader, LoadsWhatTheWriterWrote) {
  for (uint32_t extra : {0u, kWideEverything}) {
    SCOPED_TRACE(testing::Message() << "flags " << std::hex << extra);
    TestApplication app;
    SpriteBank source = sampleBank(extra);
    Brevix* bank = loadBank(source);

    ASSERT_EQ(bank->moduleCount, 8);
    EXPECT_EQ((*bank->moduleKind)[0], kModuleImage);
    EXPECT_EQ((*bank->moduleKind)[3], kModuleEmptyBox);
    EXPECT_EQ((*bank->moduleKind)[4], kModuleArcOutline);
    EXPECT_EQ((*bank->moduleKind)[7], kModuleFilledTriangle);
    EXPECT_EQ((*bank->moduleW)[1], 4);
    EXPECT_EQ((*bank->moduleH)[2], 7);
    EXPECT_EQ(static_cast<uint32_t>((*bank->moduleColour)[2]), 0x80FF0000u);
    if (extra & BankFlag::kModulePositions) {
      EXPECT_EQ((*bank->moduleX)[0], 7);
      EXPECT_EQ((*bank->moduleY)[0], 9);
    } else {
      EXPECT_EQ(bank->moduleX, nullptr);
    }
    // Arcs keep two parameters, triangles four, in module order.
    EXPECT_EQ(bank->getPrimitiveParamIndex(4), 0);
    // The index is a running sum over the modules before it: two arcs with two values each put the
    // triangles at 4 and 8. So the filled arc's 45 and -90 sit at 2 and 3, and the triangle's -6
    // at 4 + 3 = 7.
    EXPECT_EQ(bank->getPrimitiveParamIndex(5), 2);
    EXPECT_EQ(bank->getPrimitiveParamIndex(6), 4);
    EXPECT_EQ(bank->getPrimitiveParamIndex(7), 8);
    EXPECT_EQ(bank->getPrimitiveParamIndex(1), -1);
    EXPECT_EQ((*bank->primitiveParams)[2], 45);
    EXPECT_EQ((*bank->primitiveParams)[3], -90);
    EXPECT_EQ((*bank->primitiveParams)[7], -6);

    ASSERT_EQ(bank->getFrameCount(), 2);
    EXPECT_EQ((*bank->frameFirstModule)[1], 2);
    EXPECT_EQ((*bank->fmX)[0], -3);
    EXPECT_EQ((*bank->fmY)[1], -6);
    EXPECT_EQ((*bank->fmFlags)[2], 16 | 2);
    EXPECT_EQ(bank->fmPalette != nullptr, (extra & BankFlag::kModulePalettes) != 0);
    // Measuring frame 0 would give a width of 15, from -3 to 12. The 14 therefore shows that
    // stored bounds are returned as they are.
    EXPECT_EQ(bank->getFrameWidth(0), 14);
    EXPECT_EQ(bank->getFrameHeight(1), 22);

    IntArray* rect = newIntArray(4);
    bank->getFrameRect(0, 1, rect, 0);
    EXPECT_EQ(std::vector<int>(rect->elements(), rect->elements() + 4), (std::vector<int>{1, 2, 3, 4}));
    // Mirroring moves the start of {x, y, w, h} to -(x + w) and -(y + h): -(-2 + 10) = -8 and -(-3
    // + 12) = -9. The size stays.
    bank->getFrameRect(0, 0, rect, 3);  // both mirrors
    EXPECT_EQ(std::vector<int>(rect->elements(), rect->elements() + 4), (std::vector<int>{-8, -9, 10, 12}));
    bank->getFrameRect(1, 0, rect, 0);
    EXPECT_EQ((*rect)[2], 200) << "widths read back unsigned";
    // Frame 0 has two rectangles, so index 2 is past its end and must give zeros, not the first
    // rectangle of frame 1.
    bank->getFrameRect(0, 2, rect, 0);
    EXPECT_EQ(std::vector<int>(rect->elements(), rect->elements() + 4), (std::vector<int>{0, 0, 0, 0}));
    bank->getAnimFrameRect(0, 0, 0, rect, 0, true);  // animation frame flips horizontally, offset 3, -4
    EXPECT_EQ((*rect)[0], -8 + 3);
    EXPECT_EQ((*rect)[1], -3 - 4);

    EXPECT_EQ((*bank->animFirstFrame)[1], 2);
    EXPECT_EQ((*bank->afTime)[0], 2);
    EXPECT_EQ((*bank->afX)[2], -100);
    EXPECT_EQ((*bank->afY)[2], 100);

    EXPECT_EQ(bank->paletteCount, 2);
    EXPECT_EQ(bank->colourCount, 4);
    EXPECT_EQ(static_cast<uint32_t>((*static_cast<IntArray*>((*bank->palettes)[1]))[3]), 0xFF333333u);
    EXPECT_EQ(bank->palettes->length, Brevix::kPaletteSlots);
    EXPECT_TRUE(bank->hasTransparency);
    // The palettes hold just the alphas 0 and 255. The 0x80 alpha in a filled rectangle's own
    // colour does not count towards this flag.
    EXPECT_FALSE(bank->hasPartialAlpha);
    EXPECT_EQ((*bank->moduleDataOffset)[1], 3) << "3 x 2 pixels at 4 bits take 3 bytes";
    EXPECT_EQ(bank->pixelData->length, 3);
  }
}

TEST(BrevixLoader, ComputesBoundsByMeasuringFrames) {
  for (int wide : {0, BankFlag::kWideFrameValues}) {
    TestApplication app;
    SpriteBank source = sampleBank(BankFlag::kComputedBounds | BankFlag::kModulePalettes | wide);
    // Loading measures the frames and changes currentPalette on the way. The sample's last frame
    // module uses palette 0, so it is given palette 1 to make that effect visible.
    source.frames[1].modules[1].palette = 1;
    Brevix* bank = loadBank(source);
    ASSERT_EQ(bank->getFrameCount(), 2);
    EXPECT_EQ(bank->currentPalette, 1) << "the last frame module measured sets the palette";
    // Measured bounds go into one of two tables, chosen by kWideFrameValues, and the other one
    // stays null.
    EXPECT_EQ(bank->frameBounds8 == nullptr, wide != 0);
    EXPECT_EQ(bank->frameBounds16 == nullptr, wide == 0);
    IntArray* box = newIntArray(4);
    for (int f = 0; f < 2; ++f) {
      bank->getFrameBounds(box, f, 0, 0, 0);
      EXPECT_EQ(bank->getFrameWidth(f), (*box)[2] - (*box)[0]) << f;
      EXPECT_EQ(bank->getFrameHeight(f), (*box)[3] - (*box)[1]) << f;
    }
    // Frame 0: the image 3 x 2 at (-3, 4) and the rotated filled rectangle 7 x 6 at (5, -6).
    bank->getFrameBounds(box, 0, 0, 0, 0);
    // The image ends at (0, 6) and the rectangle at (12, 0), so the box around both runs from (-3,
    // -6) to (12, 6).
    EXPECT_EQ(std::vector<int>(box->elements(), box->elements() + 4), (std::vector<int>{-3, -6, 12, 6}));
  }
}

TEST(BrevixLoader, EmptyFrameMeasuresAsTheWrappedStartValues) {
  // Found by fuzzing: an empty frame leaves the measuring start values, whose difference
  // overflowed an int.
  TestApplication app;
  SpriteBank source = sampleBank(BankFlag::kComputedBounds);
  source.frames.push_back(frameOf({}));
  Brevix* bank = loadBank(source);
  ASSERT_EQ(bank->getFrameCount(), 3);
  // Measuring starts with the low edge at INT32_MAX and the high edge at INT32_MIN, and no module
  // moves them. Their difference is -2^31 - (2^31 - 1) = -2^32 + 1, which wraps to 1 in 32 bits.
  EXPECT_EQ(bank->getFrameWidth(2), 1);
  EXPECT_EQ(bank->getFrameHeight(2), 1);
}

TEST(BrevixLoader, FrameModuleIndexTakesItsHighBitsFromTheFlags) {
  TestApplication app;
  SpriteBank source;
  for (int m = 0; m < 520; ++m) source.modules.push_back(drawnModule(ModuleKind::kEmptyBox, 1, 1, 0));
  source.modules[517].w = 33;
  source.frames = {frameOf({{517, 0, 0, 0, 0}})};
  Brevix* bank = loadBank(source);
  ASSERT_EQ(bank->moduleCount, 520);
  EXPECT_EQ((*bank->fmIndex)[0], 5);
  // 517 is 2 * 256 + 5. The index table keeps the low byte, 5, and the remaining 2 goes into the
  // top two bits of the flags: 2 << 6 = 0x80. The cast undoes the sign of the stored byte.
  EXPECT_EQ(static_cast<uint8_t>((*bank->fmFlags)[0]), 0x80);
  IntArray* box = newIntArray(4);
  bank->getFrameBounds(box, 0, 0, 0, 0);
  // Module 517 is the one with width 33, so this width proves that the two parts of the index were
  // joined again.
  EXPECT_EQ((*box)[2], 33);
}

TEST(BrevixLoader, BankWithoutModulesReadsNoPaletteOrPngBlock) {
  TestApplication app;
  SpriteBank source;
  source.flags = BankFlag::kPalettes | BankFlag::kPngTemplate | BankFlag::kComputedBounds;
  source.frames = {frameOf({})};
  std::vector<uint8_t> bytes = writeSpriteBank(source);
  bytes.insert(bytes.end(), {0x88, 0x88, 1, 4});  // a palette header the loader must not read
  Brevix* bank = loadBankBytes(bytes);
  EXPECT_EQ(bank->getFrameCount(), 1);
  EXPECT_EQ(bank->palettes, nullptr);
  EXPECT_EQ(bank->frameBounds8, nullptr);
}

TEST(BrevixLoader, ColourCountZeroMeansTwoHundredFiftySix) {
  TestApplication app;
  SpriteBank source;
  source.flags = BankFlag::kPalettes;
  source.colourCount = 256;
  source.colourFormat = 0x6505;
  source.palettes = {std::vector<uint32_t>(256, 0xFFF80000)};
  source.palettes[0][7] = 0;
  source.encoding = 0x5602;
  source.modules = {imageModule(1, 1, {255})};
  Brevix* bank = loadBank(source);
  ASSERT_EQ(bank->colourCount, 256);
  auto* palette = static_cast<IntArray*>((*bank->palettes)[0]);
  EXPECT_EQ(palette->length, 256);
  // Entry 7 was written as plain 0 and comes back as magenta with alpha 0, so a transparent colour
  // does not keep its original red, green and blue here.
  EXPECT_EQ(static_cast<uint32_t>((*palette)[7]), 0x00FF00FFu);
  EXPECT_TRUE(bank->hasTransparency);
}

TEST(BrevixLoader, AlphaEncodingsSetBothAlphaFlags) {
  TestApplication app;
  SpriteBank source;
  source.flags = BankFlag::kPalettes;
  source.palettes = {std::vector<uint32_t>(16, 0xFFFFFFFF)};
  source.encoding = 0xA640;
  source.modules = {imageModule(2, 1, {1, 1})};
  Brevix* bank = loadBank(source);
  // The palette is fully opaque, so both flags must come from the encoding and not from the
  // colours.
  EXPECT_TRUE(bank->hasTransparency);
  EXPECT_TRUE(bank->hasPartialAlpha);
  EXPECT_EQ(bank->rleMask, 15);
  EXPECT_EQ(bank->rleShift, 4);
}

TEST(BrevixLoader, RefusesABadBankWhole) {
  // The bad indexes lie just past the end of what the sample holds: 8 for its 8 modules, 2 for its
  // 2 frames and its 2 palettes. Nesting is refused for a frame inside itself and for two frames
  // that contain each other, which would otherwise recurse without end.
  struct Case {
    const char* name;
    void (*spoil)(SpriteBank&);
  } cases[] = {
      {"frame module names a missing module", [](SpriteBank& b) { b.frames[0].modules[0].index = 8; }},
      {"nested frame out of range", [](SpriteBank& b) { b.frames[1].modules[0].index = 2; }},
      {"palette byte beyond the palettes", [](SpriteBank& b) { b.frames[0].modules[0].palette = 2; }},
      {"animation frame names a missing frame", [](SpriteBank& b) { b.anims[1].frames[0].frame = 2; }},
      {"seventeen palettes", [](SpriteBank& b) { b.palettes.resize(17, b.palettes[0]); }},
      {"frame nests itself", [](SpriteBank& b) { b.frames[1].modules[0].index = 1; }},
      {"two frames nest each other",
       [](SpriteBank& b) { b.frames[0].modules[1] = {1, 0, 0, 0, 16}; }},
      {"unknown encoding", [](SpriteBank& b) { b.encoding = 0x1234; }},
      {"module of more pixels than an int counts",
       [](SpriteBank& b) {
         // The wide flag is needed to store 65535 at all. 65535 * 65535 is 4294836225, beyond the
         // int limit of 2147483647, so the pixel count cannot be held in an int.
         b.flags |= BankFlag::kWideModuleSize;
         b.encoding = 0x56F2;
         b.modules[0].w = b.modules[0].h = 65535;
         b.modules[0].pixels.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestApplication app;
    SpriteBank source = sampleBank(BankFlag::kModulePalettes);
    if (std::string(c.name) == "unknown encoding") {
      // The writer cannot encode it: write 4-bit pixels and relabel them.
      std::vector<uint8_t> bytes = writeSpriteBank(source);
      SpriteBank withoutPalettes = source;
      withoutPalettes.flags &= ~BankFlag::kPalettes;
      // The encoding follows the palettes. Its offset is the size of the bank written without
      // them, plus a 4-byte palette header and 2 palettes of 4 colours at 4 bytes: 36 bytes more.
      // It is stored low byte first, so 0x1600 has its 0x16 in the second byte, which the
      // assertion confirms before the bytes are patched.
      size_t encodingAt = writeSpriteBank(withoutPalettes).size() + 4 + 2 * 4 * 4;
      ASSERT_EQ(bytes[encodingAt + 1], 0x16);
      bytes[encodingAt] = 0x34, bytes[encodingAt + 1] = 0x12;
      LogCapture log;
      Brevix* bank = loadBankBytes(bytes);
      EXPECT_EQ(bank->moduleCount, 0);
      EXPECT_EQ(log.messages().size(), 1u);
      continue;
    }
    c.spoil(source);
    LogCapture log;
    Brevix* bank = loadBank(source);
    EXPECT_EQ(bank->moduleCount, 0);
    EXPECT_EQ(bank->getFrameCount(), 0);
    EXPECT_EQ(bank->palettes, nullptr);
    std::vector<std::string> lines = log.messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("sprite bank refused: ", 0), 0u) << lines[0];
  }
}

// A bank loaded into a full object heap is refused, naming the reason, instead of writing into
// tables it could not get.
TEST(BrevixLoader, RefusesABankTheHeapHasNoRoomFor) {
  TestApplication app;
  ByteArray* data = byteArrayOf(writeSpriteBank(sampleBank(kWideEverything)));
  Brevix* bank = newObject<Brevix>();
  bank->initFields();
  // The data and the bank object are allocated before the heap is filled, since afterwards there
  // would be no room for them either. Collection during the load is switched off as well.
  statics<BrevixStatics>().gcOnLoad = false;
  // Small objects without buffers, each holding the one before, until the object heap has no
  // room left.
  LogCapture log;
  java_util_HashtableEntry* chain = nullptr;
  while (auto* next = newObject<java_util_HashtableEntry>(0, nullptr, nullptr, chain)) chain = next;
  bank->load(data, 0, 0, 0, 0);
  std::vector<std::string> lines = log.messages();
  // Searches all lines for the reason instead of expecting exactly one, so other messages logged
  // meanwhile do not matter.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sprite bank refused: no room for its tables"), lines.end());
  EXPECT_EQ(bank->moduleCount, 0);
  EXPECT_EQ(bank->getFrameCount(), 0);
  EXPECT_NE(chain, nullptr);
}

TEST(BrevixLoader, RefusesEveryTruncationOfABank) {
  TestApplication app;
  SpriteBank source = sampleBank(kWideEverything);
  std::vector<uint8_t> bytes = writeSpriteBank(source);
  source.flags &= ~BankFlag::kPalettes;
  // The same bank without palettes ends where the palette block would begin, which makes its size
  // the one length at which a cut bank is still complete.
  size_t paletteBlock = writeSpriteBank(source).size();
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
    LogCapture log;
    Brevix* bank = loadBankBytes(cut);
    if (length == paletteBlock) {
      // Data that ends where the palette block would start: the bank has no palettes.
      EXPECT_EQ(bank->moduleCount, 8);
      EXPECT_EQ(bank->palettes, nullptr);
      continue;
    }
    EXPECT_EQ(bank->moduleCount, 0) << "length " << length;
    EXPECT_EQ(bank->getFrameCount(), 0) << "length " << length;
  }
}

TEST(BrevixLoader, RefusesModulePixelsThatRunShort) {
  TestApplication app;
  SpriteBank source;
  source.flags = BankFlag::kPalettes;
  source.palettes = {std::vector<uint32_t>(16, 0xFFFFFFFF)};
  source.encoding = 0x1600;
  source.modules = {imageModule(3, 3, std::vector<uint8_t>(9, 1)), imageModule(1, 1, {1})};
  std::vector<uint8_t> bytes = writeSpriteBank(source);
  // The last module's pixels: a length of 1 and one byte. Give it none.
  ASSERT_EQ(bytes[bytes.size() - 3], 1);
  // The bank ends in a two-byte length, low byte first, and one data byte. Setting the length to 0
  // and dropping the byte keeps the two consistent, so what is wrong is that a 1 x 1 module has no
  // pixel data.
  bytes[bytes.size() - 3] = 0;
  bytes.pop_back();
  LogCapture log;
  Brevix* bank = loadBankBytes(bytes);
  EXPECT_EQ(bank->moduleCount, 0);
}
