/*
 * Plays short sounds through the software mixer and compares the result sample by sample. Apart
 * from one test that calls the mixer directly, the tests use Output, whose clock moves only in
 * run(), so no result depends on real time. pcm16() makes the bytes that a voice plays, and
 * channel() picks one side out of the captured stereo stream. The usual order is to open a voice,
 * play, run the clock and then look at the capture and the voice's state.
 */
#include "host/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/HeadlessHost.h"

namespace {

// Writes the low byte first: -2 is 0xFFFE and becomes 0xFE, 0xFF.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) {
    bytes.push_back(static_cast<uint8_t>(s));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return bytes;
}

struct Output {
  // Declared before audio, which is constructed from it: members are initialised in the order of
  // their declaration.
  host::HeadlessHost clock{"/nonexistent"};
  host::HeadlessAudio audio{clock, 1000};  // one frame a millisecond keeps the arithmetic plain

  // The clock has to move first, since update() mixes the time that has passed; the other way
  // round, this step's frames would be missing until the next call.
  void run(uint32_t ms) {
    clock.advance(ms);
    audio.update();
  }
  // The capture alternates left and right samples, so c is 0 for left or 1 for right.
  std::vector<int16_t> channel(int c) const {
    std::vector<int16_t> out;
    for (size_t i = c; i < audio.captured().size(); i += 2) out.push_back(audio.captured()[i]);
    return out;
  }
};

// The mixer's own buffer, as the window's audio callback hands it over: whatever it held before.
struct OpenMixer : host::Mixer {
  using Mixer::Mixer;
  using Mixer::mix;
};

TEST(Mixer, FramesAfterTheLastVoiceEndsAreSilentAndTheSoundedOnesScaled) {
  OpenMixer mixer(1000);
  std::vector<uint8_t> shorter = pcm16({1000, -1000, 3}), longer = pcm16({100, 200, 300, 400, -32768});
  mixer.play(mixer.openVoice({1, 1000, 16}), shorter.data(), shorter.size(), 1);
  mixer.play(mixer.openVoice({1, 1000, 16}), longer.data(), longer.size(), 1);
  mixer.setVolume(0x7FFF, 0xFFFF);
  // Sixteen samples are eight stereo frames. The filler 0x5555 would show up in a frame that mix()
  // left unwritten.
  std::vector<int16_t> out(16, 0x5555);
  EXPECT_EQ(mixer.mix(out.data(), 8), 5u);
  // The voices are added before scaling: the first frame is 1000 + 100 = 1100, halved to 550 on
  // the left by 0x7FFF and unchanged on the right by 0xFFFF. From the fourth frame on only the
  // longer voice sounds, and three silent frames fill the rest.
  EXPECT_EQ(out, (std::vector<int16_t>{550, 1100, -400, -800, 151, 303, 200, 400, -16384, -32768, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(mixer.mix(out.data(), 8), 0u) << "both voices have ended";
  EXPECT_EQ(out, std::vector<int16_t>(16, 0));
}

TEST(HeadlessAudio, MonoPassesUnchangedToBothChannelsForEveryLoop) {
  Output out;
  // The extremes of the 16-bit range are included, so clipping or scaling at the default volume
  // would be noticed.
  std::vector<int16_t> samples = {1, -2, 32767, -32768, 0};
  std::vector<uint8_t> bytes = pcm16(samples);
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.play(voice, bytes.data(), bytes.size(), 3);
  out.run(100);
  std::vector<int16_t> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), samples.begin(), samples.end());
  EXPECT_EQ(out.channel(0), expected);
  EXPECT_EQ(out.channel(1), expected);
  EXPECT_TRUE(out.audio.takeFinished(voice));
  EXPECT_FALSE(out.audio.takeFinished(voice)) << "the finished mark is taken once";
  EXPECT_FALSE(out.audio.playing(voice));
  // Five samples in three loops make 15 frames. The rest of the 100 ms adds nothing to the count
  // or to the capture.
  EXPECT_EQ(out.audio.framesPlayed(voice), 15u);
}

TEST(HeadlessAudio, EightBitStereoIsWidenedPerChannel) {
  Output out;
  // Unsigned bytes with silence at 128, left and right in turn. The left channel gets 128 and 0,
  // which become 0 and -128 * 256 = -32768; the right gets 255 and 129, which become 127 * 256 and
  // 256.
  std::vector<uint8_t> bytes = {128, 255, 0, 129};
  auto voice = out.audio.openVoice({2, 1000, 8});
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(10);
  EXPECT_EQ(out.channel(0), (std::vector<int16_t>{0, -32768}));
  EXPECT_EQ(out.channel(1), (std::vector<int16_t>{127 * 256, 256}));
}

TEST(HeadlessAudio, OnlyTheClockMovesTheOutput) {
  Output out;
  std::vector<uint8_t> bytes = pcm16(std::vector<int16_t>(50, 7));
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.audio.update();
  EXPECT_TRUE(out.audio.captured().empty());
  // 20 ms is 20 of the 50 frames, so the voice is still playing and has no finished mark yet.
  out.run(20);
  EXPECT_EQ(out.channel(0).size(), 20u);
  EXPECT_TRUE(out.audio.playing(voice));
  EXPECT_FALSE(out.audio.takeFinished(voice));
}

TEST(HeadlessAudio, ResetStopsAndDropsTheFinishedMark) {
  Output out;
  std::vector<uint8_t> bytes = pcm16({5, 5});
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(10);
  // The two frames have ended by now and the mark has not been taken, so it is the reset that must
  // clear it.
  out.audio.reset(voice);
  EXPECT_FALSE(out.audio.takeFinished(voice));
  out.audio.play(voice, bytes.data(), bytes.size(), 100);
  out.run(3);
  out.audio.reset(voice);
  out.run(10);
  // Two frames of the first sound and three of the second. A hundred loops would have lasted 200
  // frames, so without the reset the last run would have added ten more.
  EXPECT_EQ(out.channel(0).size(), 5u) << "nothing is mixed after a reset";
}

TEST(HeadlessAudio, APausedVoiceKeepsItsPlaceAndAResetEndsThePause) {
  Output out;
  std::vector<uint8_t> bytes = pcm16({1, 2, 3, 4, 5, 6});
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(2);
  out.audio.setPaused(voice, true);
  out.run(10);
  EXPECT_EQ(out.audio.framesPlayed(voice), 2u);
  EXPECT_FALSE(out.audio.takeFinished(voice));
  out.audio.setPaused(voice, false);
  out.run(10);
  EXPECT_EQ(out.channel(0), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(out.audio.takeFinished(voice));

  // The pause is set on a voice that has already ended, and play() does not lift it; only the
  // reset before the last play lets the six new frames through, for twelve in all.
  out.audio.setPaused(voice, true);
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(10);
  EXPECT_EQ(out.channel(0).size(), 6u) << "the pause holds across a new buffer";
  out.audio.reset(voice);
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(10);
  EXPECT_EQ(out.channel(0).size(), 12u);
}

TEST(HeadlessAudio, VolumeScalesEachChannelAndRateStepsThroughTheSamples) {
  Output out;
  std::vector<uint8_t> bytes = pcm16({1000, 2000, 3000, 4000});
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.setVolume(0x7FFF, 0);
  out.audio.setRate(voice, 2 * host::Audio::kUnityRate);
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  out.run(10);
  // Double rate takes every second sample, 1000 and 3000, and the left volume halves them. The
  // muted right channel still gets its two frames, as zeros.
  EXPECT_EQ(out.channel(0), (std::vector<int16_t>{500, 1500}));
  EXPECT_EQ(out.channel(1), (std::vector<int16_t>{0, 0}));
}

TEST(HeadlessAudio, ACaptureLimitKeepsTheNewestFrames) {
  Output out;
  out.audio.setCaptureLimit(100);
  std::vector<int16_t> samples;
  for (int i = 0; i < 1000; ++i) samples.push_back(static_cast<int16_t>(i));
  std::vector<uint8_t> bytes = pcm16(samples);
  auto voice = out.audio.openVoice({1, 1000, 16});
  out.audio.play(voice, bytes.data(), bytes.size(), 1);
  for (int i = 0; i < 10; ++i) out.run(100);
  std::vector<int16_t> kept = out.channel(0);
  ASSERT_GE(kept.size(), 100u);
  // The capture may grow to twice the limit before old frames are dropped, so only a range can be
  // expected.
  ASSERT_LE(kept.size(), 200u);
  EXPECT_EQ(kept.back(), 999);
  // Each sample equals its frame number, so an unbroken tail of the sound starts at 1000 minus its
  // length: 100 kept frames would start at 900.
  EXPECT_EQ(kept.front(), static_cast<int16_t>(1000 - kept.size()));
}

// Without a limit of its own a test still keeps a bounded capture: a fuzzing run plays for hours.
TEST(HeadlessAudio, TheCaptureIsBoundedByDefault) {
  Output out;
  std::vector<uint8_t> bytes = pcm16(std::vector<int16_t>(1000, 7));
  auto voice = out.audio.openVoice({1, 1000, 16});
  // One loop is 1000 samples, a second at this rate, so kSeconds loops give about three times the
  // default limit in frames.
  constexpr uint32_t kSeconds = 3 * host::HeadlessAudio::kDefaultCaptureFrames / 1000;
  out.audio.play(voice, bytes.data(), bytes.size(), kSeconds);
  for (uint32_t s = 0; s < kSeconds; s += 100) out.run(100 * 1000);
  // captured() counts samples, two to a frame: the bounds are one and two times the default limit
  // in frames.
  EXPECT_GE(out.audio.captured().size(), 2 * host::HeadlessAudio::kDefaultCaptureFrames);
  EXPECT_LE(out.audio.captured().size(), 4 * host::HeadlessAudio::kDefaultCaptureFrames);
}

TEST(HeadlessAudio, RefusesFormatsItCannotMix) {
  Output out;
  struct Case {
    host::PcmFormat format;
    bool playable;
  } cases[] = {
      {{1, 22050, 16}, true}, {{2, 8000, 8}, true}, {{0, 22050, 16}, false},
      {{3, 22050, 16}, false}, {{1, 22050, 24}, false}, {{1, 0, 16}, false},
  };
  // openVoice() returns 0 for a format it refuses, here by channel count, sample size or a rate of
  // zero.
  for (const Case& c : cases)
    EXPECT_EQ(out.audio.openVoice(c.format) != 0, c.playable)
        << c.format.channels << " ch " << c.format.sampleRate << " Hz " << c.format.bitsPerSample << " bits";
}

}  // namespace
