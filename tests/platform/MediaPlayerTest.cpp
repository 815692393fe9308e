/*
 * Drives the sound players through the Manager's factory and checks their states, their return
 * values and the samples that reach the headless audio output. A test makes a player from the raw
 * bytes of a sound file, steps it through realize, prefetch and start, pumps device time until it
 * leaves the started state, and compares a captured channel with samples taken from the same file.
 * Captured output piles up in the application's audio object, so tests that play in a loop clear
 * it before each case. Several tests also read player fields such as header, device, source and
 * format directly, which ties them to the player's internals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/DevicePath.h"
#include "platform/Manager.h"
#include "platform/MediaText.h"
#include "platform/OggDecoder.h"
#include "platform/OggPlayer.h"
#include "platform/SystemSoundPlayer.h"
#include "platform/WavePlayer.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "runtime/classlib/ByteArrayStreams.h"
#include "tests/platform/MediaTestSupport.h"
#include "tests/support/TestApplication.h"

namespace {

using Player = javax_microedition_media_Player;

// GoogleTest builds a new fixture for each test, so no test sees the output captured by an earlier
// one.
class MediaPlayer : public testing::Test {
 protected:
  Object* create(const std::vector<uint8_t>& bytes, const char* type = nullptr) {
    return javax_microedition_media_Manager::createPlayer(bytes.data(), static_cast<int32_t>(bytes.size()),
                                                          type ? String::create(type) : nullptr);
  }
  // Gives null when the factory picked another kind of player. The callers use the result
  // unchecked, so pass only sounds that the factory takes for wave files.
  WavePlayer* wave(const std::string& sound) { return dynamic_cast<WavePlayer*>(create(testSound(sound))); }
  // True as soon as the player is in any state but started, so it also succeeds at once for a
  // player that never started. False means it was still started when pumpUntil's limit ran out.
  bool playToEnd(Player* player) {
    return pumpUntil([&] { return player->getState() != PlayerState::kStarted; });
  }
  std::vector<int16_t> left() const { return capturedChannel(app.audio(), 0); }

  TestApplication app;
};

std::vector<int16_t> toneSamples() {
  // The samples begin at byte 44, right after a plain RIFF header. This holds only while
  // tone16.wav has its data chunk there and stores 16-bit mono samples.
  std::vector<uint8_t> wav = testSound("tone16.wav");
  return samplesOf({wav.begin() + 44, wav.end()});
}

// The Ogg test sound as this program's decoder gives it.
std::vector<int16_t> decodedOgg() {
  std::vector<uint8_t> bytes = testSound("tone.ogg");
  // The decoder opens sounds by device path, so the bytes must first become a file. It is closed
  // before decoding, because buffered bytes might otherwise not have been written yet.
  std::FILE* out = host::openDeviceFile("\\temp\\expected.ogg", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  OggDecoder decoder;
  std::vector<uint8_t> pcm;
  // A refused file leaves pcm empty, so callers must check that the result is not empty before
  // they compare with it.
  if (decoder.open("\\temp\\expected.ogg")) decoder.readAll(pcm);
  return samplesOf(pcm);
}

// A given type decides alone, whatever the bytes say, and its letter case does not matter. Without
// a type the first four bytes decide, and data that matches no signature, such as the two bytes
// "RI", goes to the Mpeg player. An unknown type or empty data gives no player.
TEST_F(MediaPlayer, ManagerChoosesByTypeOrFirstBytes) {
  enum Kind { None, Wave, Ogg, Midi, Mpeg };
  struct Case {
    const char* type;
    std::vector<uint8_t> bytes;
    Kind kind;
  } cases[] = {
      {nullptr, {'R', 'I', 'F', 'F', 0}, Wave},
      {nullptr, {'O', 'g', 'g', 'S', 0}, Ogg},
      {nullptr, {'M', 'T', 'h', 'd', 0}, Midi},
      {nullptr, {'I', 'D', '3', 3, 0}, Mpeg},
      {nullptr, {'R', 'I'}, Mpeg},
      {"AUDIO/X-WAV", {'O', 'g', 'g', 'S'}, Wave},
      {"audio/ogg", {'R', 'I', 'F', 'F'}, Ogg},
      {"Audio/Midi", {1, 2, 3}, Midi},
      {"audio/mpeg", {'M', 'T', 'h', 'd'}, Mpeg},
      {"audio/x-ogg", {'O', 'g', 'g', 'S'}, None},
      {"video/mp4", {'R', 'I', 'F', 'F'}, None},
      {nullptr, {}, None},
  };
  for (const Case& c : cases) {
    Object* player = create(c.bytes, c.type);
    std::string what = std::string(c.type ? c.type : "no type") + ", " + std::to_string(c.bytes.size()) + " bytes";
    auto* system = dynamic_cast<SystemSoundPlayer*>(player);
    // system is dereferenced only after the Ogg and Wave casts have failed, so this relies on any
    // other player being a SystemSoundPlayer.
    Kind kind = !player                               ? None
                : dynamic_cast<OggPlayer*>(player)    ? Ogg
                : dynamic_cast<WavePlayer*>(player)   ? Wave
                : system->contentType == "audio/midi" ? Midi
                                                      : Mpeg;
    EXPECT_EQ(kind, c.kind) << what;
    if (player) {
      EXPECT_EQ(playerOf(player)->getState(), PlayerState::kUnrealized) << what;
      playerOf(player)->close();
    }
  }
}

TEST_F(MediaPlayer, ManagerTakesWhatOneReadOfTheStreamGives) {
  std::vector<uint8_t> wav = testSound("tone16.wav");
  ByteArray* array = newByteArray(static_cast<int32_t>(wav.size()));
  std::copy(wav.begin(), wav.end(), reinterpret_cast<uint8_t*>(array->elements()));
  auto* stream = newObject<java_io_ByteArrayInputStream>(array);
  auto* player = dynamic_cast<WavePlayer*>(javax_microedition_media_Manager::createPlayer(stream, nullptr));
  ASSERT_NE(player, nullptr);
  // The length is asserted first because std::equal reads as many bytes from source as wav holds.
  ASSERT_EQ(player->sourceLength, wav.size());
  EXPECT_TRUE(std::equal(wav.begin(), wav.end(), player->source));
  // The first call consumed the stream, so a second one finds no bytes and gets no player, as with
  // empty data.
  EXPECT_EQ(javax_microedition_media_Manager::createPlayer(stream, nullptr), nullptr) << "nothing left";
  EXPECT_EQ(javax_microedition_media_Manager::createPlayer(static_cast<java_io_InputStream*>(nullptr), nullptr),
            nullptr);
}

// Loop counts 0 and 1 both play the sound once, and 3 plays it three times.
TEST_F(MediaPlayer, WavePlaysItsSamplesTheLoopCountTimes) {
  std::vector<int16_t> samples = toneSamples();
  struct Case {
    int32_t loopCount;
    int plays;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    app.audio().clearCaptured();
    WavePlayer* player = wave("tone16.wav");
    player->realize();
    EXPECT_EQ(player->getState(), PlayerState::kRealized);
    // The count has to be set before prefetch, which is the step that puts it into the wave
    // header.
    player->setLoopCount(c.loopCount);
    player->prefetch();
    EXPECT_EQ(player->getState(), PlayerState::kPrefetched);
    player->start();
    EXPECT_EQ(player->getState(), PlayerState::kStarted);
    ASSERT_TRUE(playToEnd(player));
    EXPECT_EQ(player->getState(), PlayerState::kPrefetched) << "the device's completion";
    // The comparison is exact in length too, so silence captured before, between or after the
    // repeats would fail it.
    EXPECT_EQ(left(), repeated(samples, c.plays)) << "loop count " << c.loopCount;
    EXPECT_EQ(capturedChannel(app.audio(), 1), left()) << "mono on both channels";
    player->close();
    EXPECT_EQ(player->getState(), PlayerState::kClosed);
  }
}

// Started again, a stopped sound goes on where it stopped; rewound or deallocated, it plays from
// its beginning, and so does a sound that finished.
TEST_F(MediaPlayer, AStoppedSoundGoesOnWhereItStoppedUnlessRewound) {
  std::vector<int16_t> samples = toneSamples();
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // player as their argument.
    void (*afterStop)(WavePlayer*);
    bool fromBeginning;
  } cases[] = {
      {"rewound",
       [](WavePlayer* p) {
         EXPECT_EQ(p->setMediaTime(0), 0);
         EXPECT_EQ(p->getMediaTime(), 0);
       },
       true},
      {"only stopped", [](WavePlayer*) {}, false},
      {"deallocated", [](WavePlayer* p) { p->deallocate(); }, true},
  };
  // One player goes through all the cases, so the second and third also start from a sound that
  // has just finished.
  WavePlayer* player = wave("tone16.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.audio().clearCaptured();
    player->start();
    // The sound lasts 200 ms, so 50 ms stops it well before its end.
    pump(50);
    player->stop();
    EXPECT_EQ(player->getState(), PlayerState::kPrefetched);
    size_t heard = left().size();
    ASSERT_GT(heard, 0u);
    int64_t stoppedAt = player->getMediaTime();
    // As long as the whole sound, so a sound still running would show up as extra samples.
    pump(200);
    EXPECT_EQ(left().size(), heard) << "nothing sounds while stopped";
    EXPECT_EQ(player->getMediaTime(), stoppedAt);
    c.afterStop(player);
    player->start();
    ASSERT_TRUE(playToEnd(player));
    std::vector<int16_t> all = left();
    if (c.fromBeginning) {
      // The capture holds the part heard before the stop and then the whole sound. If a quarter
      // was heard first, that makes five quarters, and the comparison skips the first `heard`
      // samples.
      ASSERT_EQ(all.size(), heard + samples.size());
      EXPECT_TRUE(std::equal(samples.begin(), samples.end(), all.begin() + static_cast<long>(heard)));
    } else {
      EXPECT_EQ(all, samples) << "the sound once, with nothing left out or repeated";
    }
  }
  player->close();
  EXPECT_EQ(player->getState(), PlayerState::kClosed);
}

TEST_F(MediaPlayer, AStoppedPlayerClosesItsDevice) {
  WavePlayer* player = wave("tone16.wav");
  player->start();
  pump(50);
  player->stop();
  // The handle is copied before close so that the device can still be asked about afterwards. The
  // position query serves as a probe: an invalid handle shows that the device really closed.
  winapi::WaveOutHandle device = player->device;
  player->close();
  EXPECT_EQ(player->getState(), PlayerState::kClosed);
  winapi::MmTime time;
  EXPECT_EQ(winapi::waveOutGetPosition(device, &time, sizeof time), winapi::mmresult::kInvalidHandle)
      << "a device still holding the paused sound could not close";
}

TEST_F(MediaPlayer, LoopCountTakesEffectAtTheNextPrefetch) {
  WavePlayer* player = wave("tone16.wav");
  player->setLoopCount(-1);
  player->prefetch();
  // A loop count of -1 becomes the largest positive 32-bit number of loops, which in practice
  // never ends.
  EXPECT_EQ(player->header.loops, 0x7FFFFFFFu);
  player->deallocate();
  EXPECT_EQ(player->getState(), PlayerState::kRealized);
  player->prefetch();
  EXPECT_EQ(player->header.loops, 1u) << "the count is used up by the prefetch that took it";
  player->setLoopCount(5);
  // Setting the count on a prefetched player leaves its header alone. Only after deallocate does
  // the next prefetch write the 5.
  EXPECT_EQ(player->header.loops, 1u);
  player->deallocate();
  player->prefetch();
  EXPECT_EQ(player->header.loops, 5u);
}

TEST_F(MediaPlayer, MutedStartPlaysNothing) {
  WavePlayer* player = wave("tone16.wav");
  player->prefetch();
  player->setMute(true);
  EXPECT_TRUE(player->isMuted());
  player->start();
  // A muted start is not an error: the player just stays prefetched. The 500 ms pumped next are
  // more than twice the sound's length, so late output would be caught.
  EXPECT_EQ(player->getState(), PlayerState::kPrefetched);
  pump(500);
  EXPECT_TRUE(app.audio().captured().empty());
}

TEST_F(MediaPlayer, SetMediaTimeForwardOnlyWarns) {
  WavePlayer* player = wave("tone16.wav");
  player->start();
  // Capturing begins after start, so only what setMediaTime prints is compared.
  testing::internal::CaptureStdout();
  // A time above zero is answered as if it had been set, but it only prints the warning and the
  // sound plays on. Zero is carried out, and the position then grows again from there.
  EXPECT_EQ(player->setMediaTime(5000), 5000);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WARNING: setMediaTime(long64 now) not implemented for now > 0\n");
  EXPECT_EQ(player->getState(), PlayerState::kStarted);
  EXPECT_EQ(player->setMediaTime(0), 0);
  pump(50);
  EXPECT_GT(player->getMediaTime(), 0) << "microseconds played";
}

TEST_F(MediaPlayer, LevelIsClampedAndSetOnBothChannels) {
  WavePlayer* player = wave("tone16.wav");
  player->prefetch();
  ASSERT_TRUE(player->volumeSupported);
  EXPECT_EQ(player->getLevel(), 100) << "from the device volume found at prefetch";
  struct Case {
    // Levels are held between 0 and 100. The device volume has 16 bits for each channel, so level
    // 50 gives 65535 * 50 / 100 = 32767, or 0x7FFF, in both halves.
    int32_t level, stored;
    uint32_t deviceVolume;
  } cases[] = {{150, 100, 0xFFFFFFFF}, {-3, 0, 0}, {50, 50, 0x7FFF7FFF}};
  int32_t previous = 100;
  for (const Case& c : cases) {
    // setLevel answers the level that was in force before the call, already clamped: after 150 the
    // next call returns 100, not 150.
    EXPECT_EQ(player->setLevel(c.level), previous);
    EXPECT_EQ(player->getLevel(), c.stored);
    uint32_t volume = 0;
    // Read without a handle, so the same query also works after the player has closed its device.
    winapi::waveOutGetVolume(nullptr, &volume);
    EXPECT_EQ(volume, c.deviceVolume) << "level " << c.level;
    previous = c.stored;
  }
  player->close();
  uint32_t volume = 0;
  winapi::waveOutGetVolume(nullptr, &volume);
  EXPECT_EQ(volume, 0xFFFFFFFFu) << "close gives the device back the volume it had";
}

// The device volume is saved at prefetch. Without one there is nothing to give back, so close must
// leave the volume untouched.
TEST_F(MediaPlayer, ClosingANeverPrefetchedPlayerKeepsTheVolume) {
  WavePlayer* player = wave("tone16.wav");
  player->realize();
  player->close();
  uint32_t volume = 0;
  winapi::waveOutGetVolume(nullptr, &volume);
  EXPECT_EQ(volume, 0xFFFFFFFFu);
}

TEST_F(MediaPlayer, RateIsClampedAndAnsweredInMilliPercent) {
  WavePlayer* player = wave("tone16.wav");
  EXPECT_EQ(player->getRate(), -1) << "no device before realize";
  player->realize();
  EXPECT_EQ(player->getRate(), 100000);
  // 100000 is normal speed, and values are held between 50000 and 200000. The setters answer the
  // rate before the call, so 300000 returns 100000 and stores 200000.
  EXPECT_EQ(player->setRate(300000), 100000);
  EXPECT_EQ(player->getRate(), 200000);
  // Rate and tempo are one value: setTempo returns the 200000 that setRate stored. A negative rate
  // below answers -1 instead of the previous rate.
  EXPECT_EQ(player->setTempo(10), 200000);
  EXPECT_EQ(player->getTempo(), 50000);
  EXPECT_EQ(player->setRate(-1), -1);
  EXPECT_EQ(player->getRate(), 50000);
}

TEST_F(MediaPlayer, DoubleSpeedPlaysEverySecondSample) {
  std::vector<int16_t> samples = toneSamples();
  WavePlayer* player = wave("tone16.wav");
  // The rate belongs to the device, which exists only from realize on, so realize comes before
  // setRate.
  player->realize();
  player->setRate(200000);
  player->start();
  ASSERT_TRUE(playToEnd(player));
  std::vector<int16_t> everySecond;
  // Samples are dropped, not averaged: the output holds samples 0, 2, 4 and so on.
  for (size_t i = 0; i < samples.size(); i += 2) everySecond.push_back(samples[i]);
  EXPECT_EQ(left(), everySecond);
}

TEST_F(MediaPlayer, BadWaveFilesStayUnrealizedAndSilent) {
  std::vector<uint8_t> good = testSound("tone16.wav");
  // The table takes one byte less than the 44-byte header, then the header without data. Byte 8 is
  // the first letter of "WAVE" and byte 22 the low byte of the channel count. The leading "RIFF"
  // stays intact, so the factory still makes a player and the failure shows only at start.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"shorter than a header", {good.begin(), good.begin() + 43}},
      {"no data", {good.begin(), good.begin() + 44}},
      {"not WAVE", [&] { auto b = good; b[8] = 'X'; return b; }()},
      {"three channels", [&] { auto b = good; b[22] = 3; return b; }()},
  };
  for (const Case& c : cases) {
    Object* object = create(c.bytes);
    ASSERT_NE(object, nullptr) << c.what;
    Player* player = playerOf(object);
    // start tries to realize the player first. When that fails it returns quietly and the player
    // stays unrealized, so nothing throws here.
    player->start();
    EXPECT_EQ(player->getState(), PlayerState::kUnrealized) << c.what;
    EXPECT_EQ(player->getMediaTime(), -1) << c.what;
    player->close();
  }
  pump(500);
  EXPECT_TRUE(app.audio().captured().empty());
}

TEST_F(MediaPlayer, ALongerDataLengthThanTheFilePlaysWhatIsThere) {
  std::vector<uint8_t> bytes = testSound("tone16.wav");
  // Keeps the header and 200 bytes of data, which is 100 samples. Bytes 40 to 43 hold the data
  // length, now far larger than the file, so the player has to limit it to the bytes it was given.
  bytes.resize(44 + 200);
  bytes[40] = bytes[41] = bytes[42] = bytes[43] = 0xFF;
  WavePlayer* player = dynamic_cast<WavePlayer*>(create(bytes));
  player->start();
  ASSERT_TRUE(playToEnd(player));
  EXPECT_EQ(left(), samplesOf({bytes.begin() + 44, bytes.end()}));
}

// Before realize the content type throws while the duration answers -1. After close, both duration
// and media time throw.
TEST_F(MediaPlayer, ClosedAndUnrealizedPlayersThrowWhereTheGameNeverAsks) {
  WavePlayer* player = wave("tone16.wav");
  EXPECT_THROW(player->getContentType(), NativeIllegalStateException);
  EXPECT_EQ(player->getDuration(), -1) << "known only once the header is read";
  player->realize();
  // In microseconds: 200 ms of sound.
  EXPECT_EQ(player->getDuration(), 200000);
  EXPECT_EQ(lowBytesOf(player->getContentType()), "audio/x-wav");
  player->close();
  EXPECT_THROW(player->getDuration(), NativeIllegalStateException);
  EXPECT_THROW(player->getMediaTime(), NativeIllegalStateException);
}

// One object serves as all three controls, so each lookup gives back the player. A control it does
// not offer gives null, and so does the request for the whole list.
TEST_F(MediaPlayer, ControlsAreThePlayerItself) {
  WavePlayer* player = wave("tone16.wav");
  for (const char* name : {"VolumeControl", "RateControl", "TempoControl"})
    EXPECT_EQ(player->getControl(String::create(name)), player) << name;
  EXPECT_EQ(player->getControl(String::create("MIDIControl")), nullptr);
  EXPECT_NE(player->getInterface(javax_microedition_media_control_TempoControl::kClassIndex), nullptr);
  EXPECT_EQ(player->getControls(), nullptr);
}

TEST_F(MediaPlayer, OggPlaysItsDecodedSamplesTheLoopCountTimes) {
  std::vector<int16_t> expected = decodedOgg();
  ASSERT_FALSE(expected.empty());
  // The live count is static and shared by all Ogg players, so the test checks differences from
  // this value instead of absolute numbers.
  int32_t liveBefore = OggPlayer::liveCount();
  auto* player = dynamic_cast<OggPlayer*>(create(testSound("tone.ogg")));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(OggPlayer::liveCount(), liveBefore + 1);
  player->realize();
  ASSERT_EQ(player->getState(), PlayerState::kRealized);
  EXPECT_EQ(player->format.channels, 1);
  EXPECT_EQ(player->format.samplesPerSec, 22050u);
  // 200 ms at 22050 samples a second is 4410 samples. The tolerance of 1000 microseconds allows
  // the decoded length to differ by about 22 of them.
  EXPECT_NEAR(static_cast<double>(player->getDuration()), 200000, 1000);
  // The file's number is the live count including this player: with none alive before, it is
  // sound1.ogg.
  std::string name = "sound" + std::to_string(liveBefore + 1) + ".ogg";
  EXPECT_TRUE(std::filesystem::exists(app.deviceRoot() / "temp" / name)) << "the decoded file stays";
  player->setLoopCount(2);
  player->start();
  ASSERT_TRUE(playToEnd(player));
  EXPECT_EQ(left(), repeated(expected, 2));
  player->close();
  // The count drops at close, not when the object is freed.
  EXPECT_EQ(OggPlayer::liveCount(), liveBefore);
}

TEST_F(MediaPlayer, AnOggTheDecoderRefusesStaysUnrealized) {
  std::vector<uint8_t> bytes = testSound("tone.ogg");
  // The first 60 bytes still begin with "OggS", so the factory picks the Ogg player, but too
  // little is left to decode. After the failure the player must not keep a temporary file name.
  bytes.resize(60);
  auto* player = dynamic_cast<OggPlayer*>(create(bytes));
  player->start();
  EXPECT_EQ(player->getState(), PlayerState::kUnrealized);
  EXPECT_TRUE(player->tempFileName.empty());
  pump(200);
  EXPECT_TRUE(app.audio().captured().empty());
}

}  // namespace
