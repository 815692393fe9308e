/*
 * Checks LzmaDecoder and LzmaEntryHeader by decoding entries and comparing the bytes with what
 * went in. Entries come from datatool::lzmaCompress for settings liblzma accepts, and from
 * LzmaTestEncoder for wide contexts and hand-written operations. Tests either go through
 * decodeEntry, which sizes the probability table and the output from the parsed header, or call
 * parse and decode directly to choose buffers and lengths themselves.
 */
#include "framework/LzmaDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "tests/framework/LzmaSamples.h"
#include "tests/framework/LzmaTestEncoder.h"
#include "tools/datatool/LzmaCompressor.h"

namespace {

// Returns nullopt when the header or the stream is refused, so refusal differs from an empty
// output, which is an engaged optional holding an empty vector. The subtraction of kHeaderSize
// relies on parse having refused entries shorter than the header.
std::optional<std::vector<uint8_t>> decodeEntry(const std::vector<uint8_t>& entry) {
  LzmaEntryHeader header;
  if (!LzmaEntryHeader::parse(entry.data(), entry.size(), header)) return std::nullopt;
  std::vector<uint16_t> probs(header.properties.probabilityCount());
  std::vector<uint8_t> out(static_cast<size_t>(header.unpackedSize));
  const uint8_t* stream = entry.data() + LzmaDecoder::kHeaderSize;
  if (!LzmaDecoder::decode(header.properties, probs.data(), stream, entry.size() - LzmaDecoder::kHeaderSize,
                           out.data(), out.size()))
    return std::nullopt;
  return out;
}

struct Settings {
  int lc, lp, pb;
};

TEST(LzmaDecoder, DecodesWhatLiblzmaCompressedOverAGridOfSettingsAndSizes) {
  // lc + lp stays at 4 or less in each row, the most liblzma accepts.
  const Settings settings[] = {{3, 0, 2}, {0, 0, 0}, {4, 0, 4}, {0, 4, 0}, {2, 2, 1}, {1, 3, 3}, {3, 1, 2}};
  const size_t sizes[] = {0, 1, 2, 100, 4097, 70000};
  for (const Settings& s : settings) {
    for (size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "lc " << s.lc << " lp " << s.lp << " pb " << s.pb << " size " << size);
      std::vector<uint8_t> data = mixedSample(size, static_cast<uint32_t>(size + s.lc));
      auto entry = datatool::lzmaCompress(data, {s.lc, s.lp, s.pb});
      ASSERT_TRUE(entry);
      EXPECT_EQ(decodeEntry(*entry), data);
    }
  }
}

TEST(LzmaDecoder, DecodesMegabytesOfMixedAndIncompressibleData) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  };
  std::vector<uint8_t> noise(1 << 20);
  uint32_t seed = 7;
  // The top byte is taken because the low bits of a generator modulo 2^32 repeat after short
  // periods, which would make the noise compressible.
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  const Case cases[] = {{"mixed", mixedSample(3 << 20)}, {"noise", noise}, {"zeros", std::vector<uint8_t>(2 << 20)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entry = datatool::lzmaCompress(c.data, {3, 0, 2, 1u << 22, 1});
    ASSERT_TRUE(entry);
    EXPECT_TRUE(decodeEntry(*entry) == c.data);
  }
}

TEST(LzmaDecoder, DecodesWideLiteralContextsThatLiblzmaRefuses) {
  const Settings settings[] = {{5, 0, 2}, {4, 1, 0}, {3, 3, 1}, {8, 0, 0}, {8, 4, 4}};
  std::vector<uint8_t> data = mixedSample(50000, 3);
  for (const Settings& s : settings) {
    SCOPED_TRACE(testing::Message() << "lc " << s.lc << " lp " << s.lp << " pb " << s.pb);
    EXPECT_FALSE(datatool::lzmaCompress(data, {s.lc, s.lp, s.pb}));
    EXPECT_EQ(decodeEntry(LzmaTestEncoder::compress(data, s.lc, s.lp, s.pb)), data);
  }
}

TEST(LzmaEntryHeader, ReadsPropertiesAndTheLow32BitsOfTheSize) {
  struct Case {
    uint8_t properties;
    bool valid;
    int lc, lp, pb;
    size_t probabilityCount;
  };
  // The property byte is (pb * 5 + lp) * 9 + lc: 0x5D is 93 = (2 * 5 + 0) * 9 + 3. The largest
  // valid byte is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first one refused. The probability
  // count is 1846 plus 768 << (lc + lp), for 0x5D 1846 + 6144 = 7990.
  const Case cases[] = {
      {0x5D, true, 3, 0, 2, 7990}, {0, true, 0, 0, 0, 2614}, {224, true, 8, 4, 4, 1846 + (768u << 12)}, {225, false, 0, 0, 0, 0},
      {255, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.properties});
    // Bytes 5 to 12 hold the size, low byte first. The upper four are 0xFF here and must not
    // affect the result.
    std::vector<uint8_t> entry = {c.properties, 0, 0, 1, 0, 0x34, 0x12, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    LzmaEntryHeader header;
    ASSERT_EQ(LzmaEntryHeader::parse(entry.data(), entry.size(), header), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(header.properties.lc, c.lc);
    EXPECT_EQ(header.properties.lp, c.lp);
    EXPECT_EQ(header.properties.pb, c.pb);
    EXPECT_EQ(header.properties.probabilityCount(), c.probabilityCount);
    EXPECT_EQ(header.unpackedSize, 0x1234);
  }
}

TEST(LzmaEntryHeader, RefusesShortEntriesAndNegativeSizes) {
  // Byte 8 is the top byte of the size's low 32 bits, so 0x80 there makes them negative as a
  // signed number, while 0x7F below gives 0x7F000000, which parse accepts.
  std::vector<uint8_t> entry = {0x5D, 0, 0, 1, 0, 0, 0, 0, 0x80, 0, 0, 0, 0};
  LzmaEntryHeader header;
  EXPECT_FALSE(LzmaEntryHeader::parse(entry.data(), entry.size(), header));
  entry[8] = 0x7F;
  EXPECT_TRUE(LzmaEntryHeader::parse(entry.data(), entry.size(), header));
  EXPECT_FALSE(LzmaEntryHeader::parse(entry.data(), 12, header));
}

TEST(LzmaDecoder, EmptyOutputNeedsOnlyTheRangeCoderStart) {
  LzmaProperties properties{3, 0, 2};
  std::vector<uint16_t> probs(properties.probabilityCount());
  const uint8_t start[5] = {0, 0, 0, 0, 0};
  EXPECT_TRUE(LzmaDecoder::decode(properties, probs.data(), start, 5, nullptr, 0));
  // A stream length of 0 must succeed too: with no output to produce, missing input is not an
  // error.
  EXPECT_TRUE(LzmaDecoder::decode(properties, probs.data(), start, 0, nullptr, 0));
}

TEST(LzmaDecoder, AMatchRunningPastTheSizeStopsAtIt) {
  LzmaTestEncoder encoder(3, 0, 2);
  encoder.literal('a');
  encoder.literal('b');
  // The operations describe 2 + 200 + 1 bytes but the header will say 10, so the match is cut
  // after its eighth byte and the 'c' does not appear.
  encoder.match(2, 200);
  encoder.literal('c');
  std::vector<uint8_t> expected = {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'};
  EXPECT_EQ(decodeEntry(encoder.finish(10)), expected);
}

// Matches are copied by words, with repeat patterns for periods under a word and byte by byte
// only where the output ends: every distance and length across those cases, each followed by a
// literal that shows what the copy left after itself, then all of them again back to back; the
// last match of each ends the output.
TEST(LzmaDecoder, CopiesMatchesOfEveryShortPeriodAndLength) {
  for (bool backToBack : {false, true}) {
    SCOPED_TRACE(backToBack ? "back to back" : "literals between");
    LzmaTestEncoder encoder(3, 0, 2);
    std::vector<uint8_t> expected;
    auto literal = [&](uint8_t byte) {
      encoder.literal(byte);
      expected.push_back(byte);
    };
    for (int i = 0; i < 40; ++i) literal(static_cast<uint8_t>(i * 37 + 1));
    for (uint32_t distance : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 15u, 16u, 17u, 33u, 300u}) {
      for (unsigned length : {2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 64u, 65u, 200u, 273u}) {
        encoder.match(distance, length);
        // Copies one byte at a time from the growing vector, so a distance shorter than the length
        // repeats bytes just written: distance 2 after x y gives x y x y. This is the plain
        // reference the decoder's copies are held to.
        for (unsigned i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
        // A literal straight after a match is coded against the byte at the last distance, so a
        // wrong copy can also upset how it decodes.
        if (!backToBack) literal(static_cast<uint8_t>(distance + length));
      }
    }
    EXPECT_EQ(decodeEntry(encoder.finish()), expected);
  }
}

// Copies by chunk and word spill past a match into bytes not yet decoded, which needs room after
// it: a match ending at every distance from the output's end, over each copy path, must leave a
// guard after the output as it was.
TEST(LzmaDecoder, CopiesNeverWritePastTheOutputsEnd) {
  constexpr size_t kGuard = 64;
  for (uint32_t distance : {3u, 8u, 15u, 16u, 17u, 300u}) {
    for (unsigned length : {2u, 9u, 16u, 17u, 100u}) {
      for (unsigned room : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u}) {
        SCOPED_TRACE(testing::Message() << "distance " << distance << " length " << length << " room " << room);
        LzmaTestEncoder encoder(3, 0, 2);
        std::vector<uint8_t> expected;
        // 320 bytes, so that the largest distance, 300, still lies inside the output.
        for (unsigned i = 0; i < 320; ++i) expected.push_back(static_cast<uint8_t>(i * 53 + 7));
        for (uint8_t byte : expected) encoder.literal(byte);
        encoder.match(distance, length);
        for (unsigned i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
        for (unsigned i = 0; i < room; ++i) {
          encoder.literal(static_cast<uint8_t>(i));
          expected.push_back(static_cast<uint8_t>(i));
        }
        std::vector<uint8_t> entry = encoder.finish();
        LzmaProperties properties{3, 0, 2};
        std::vector<uint16_t> probs(properties.probabilityCount());
        std::vector<uint8_t> out(expected.size() + kGuard, 0xA5);
        ASSERT_TRUE(LzmaDecoder::decode(properties, probs.data(), entry.data() + LzmaDecoder::kHeaderSize,
                                        entry.size() - LzmaDecoder::kHeaderSize, out.data(), expected.size()));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
        EXPECT_EQ(std::count(out.begin() + static_cast<ptrdiff_t>(expected.size()), out.end(), 0xA5), kGuard);
      }
    }
  }
}

TEST(LzmaDecoder, RefusesDistancesBeforeTheStartOfTheOutput) {
  struct Case {
    const char* name;
    void (*script)(LzmaTestEncoder&);
    bool valid;
  };
  const Case cases[] = {
      {"match at 0", [](LzmaTestEncoder& e) { e.match(1, 2); }, false},
      {"rep0 at 0", [](LzmaTestEncoder& e) { e.rep0(3); }, false},
      {"short rep at 0", [](LzmaTestEncoder& e) { e.shortRep(); }, false},
      {"match one too far", [](LzmaTestEncoder& e) { e.literal(1), e.literal(2), e.literal(3), e.match(4, 5); }, false},
      {"far match", [](LzmaTestEncoder& e) { e.literal(1), e.match(1u << 20, 5); }, false},
      {"match to the first byte", [](LzmaTestEncoder& e) { e.literal(1), e.literal(2), e.literal(3), e.match(3, 5); }, true},
      {"rep0 after a literal", [](LzmaTestEncoder& e) { e.literal(9), e.rep0(4), e.shortRep(), e.literal(8); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LzmaTestEncoder encoder(3, 0, 2);
    c.script(encoder);
    // Gives the stream something after the tested operation. The encoder counts zero bytes for a
    // copy from before the start, so the header size still fits the operations and a refusal
    // points at the distance.
    encoder.literal(0x42);
    EXPECT_EQ(decodeEntry(encoder.finish()).has_value(), c.valid);
  }
}

TEST(LzmaDecoder, TruncatedInputStaysInsideItsBuffer) {
  std::vector<uint8_t> data = mixedSample(20000, 5);
  auto entry = datatool::lzmaCompress(data);
  ASSERT_TRUE(entry);
  // 13 keeps just the header, 14 adds one stream byte, and 18 the five bytes that start the range
  // coder.
  for (size_t keep : {size_t{13}, size_t{14}, size_t{18}, entry->size() / 2, entry->size() - 1}) {
    SCOPED_TRACE(keep);
    // A vector of its own, so a read past the cut leaves the vector instead of finding the rest of
    // the entry.
    std::vector<uint8_t> cut(entry->begin(), entry->begin() + static_cast<ptrdiff_t>(keep));
    auto out = decodeEntry(cut);
    if (out) {
      EXPECT_EQ(out->size(), data.size());
    }
  }
}

}  // namespace
