/*
 * Feeds sound files, whole and damaged, to parseWaveHeader and checks the format and data length
 * it reports.
 */
#include "platform/WaveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/platform/MediaTestSupport.h"

namespace {

TEST(WaveFile, HeaderOfTheCanonicalFile) {
  std::vector<uint8_t> wav = testSound("tone8s.wav");
  ASSERT_GT(wav.size(), kWaveHeaderBytes);
  winapi::WaveFormat format;
  uint32_t dataLength = 0;
  ASSERT_TRUE(parseWaveHeader(wav.data(), static_cast<uint32_t>(wav.size()), format, dataLength));
  EXPECT_EQ(format.formatTag, 1);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.samplesPerSec, 22050u);
  EXPECT_EQ(format.avgBytesPerSec, 44100u);
  EXPECT_EQ(format.blockAlign, 2);
  EXPECT_EQ(format.bitsPerSample, 8);
  EXPECT_EQ(dataLength, wav.size() - kWaveHeaderBytes);
  // The duration is in microseconds: 4410 bytes at 44100 bytes per second are 0.1 s.
  EXPECT_EQ(waveDuration(format, dataLength), 100000) << "2205 frames at 22050 Hz";
}

TEST(WaveFile, DamagedHeaders) {
  const std::vector<uint8_t> good = testSound("tone16.wav");
  struct Case {
    const char* what;
    size_t keep;        // bytes of the file kept
    size_t at;          // a byte to change, or 0
    uint8_t value;
    bool parses;
    uint32_t dataLength;
  } cases[] = {
      {"whole file", good.size(), 0, 0, true, static_cast<uint32_t>(good.size() - 44)},
      {"header only", 44, 0, 0, true, 0},
      {"one byte short of a header", 43, 0, 0, false, 0},
      {"no RIFF id", good.size(), 0, 'X', false, 0},
      {"no WAVE id", good.size(), 8, 'X', false, 0},
      {"data cut after 10 bytes", 54, 0, 0, true, 10},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(c.keep));
    // The value decides whether a byte is changed, since 0 is also a real position: the case
    // without a RIFF id changes byte 0.
    if (c.value) bytes[c.at] = c.value;
    winapi::WaveFormat format;
    // Starts at a value no case expects, so the 0 for a bare header must have been written by the
    // parser. A cut file reports what is there: 54 - 44 = 10 bytes.
    uint32_t dataLength = 12345;
    EXPECT_EQ(parseWaveHeader(bytes.data(), static_cast<uint32_t>(bytes.size()), format, dataLength), c.parses)
        << c.what;
    if (c.parses) {
      EXPECT_EQ(dataLength, c.dataLength) << c.what;
    }
  }
}

}  // namespace
