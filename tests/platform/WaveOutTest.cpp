/*
 * Drives the waveOut functions as a program would: open a device, prepare and write headers, then
 * wait for the callback. The callback appends to a global list, and the host's captured audio
 * shows what was heard. Time and delivery are separate here, since a finished header is reported
 * only when messages are pumped or delivered by hand. The tests use that to check when a header
 * counts as done, and how pause, reset and volume act on queued sound.
 */
#include "platform/winapi/WaveOut.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/platform/MediaTestSupport.h"
#include "tests/support/TestApplication.h"

using namespace winapi;

namespace {

struct Completion {
  uint32_t message;
  uintptr_t instance;
  uintptr_t header;
};
// Global because the device calls a plain function, which has no fixture to write to.
std::vector<Completion> completions;

// For a finished header the first parameter is its address, which is how the tests tell headers
// apart. Opening a device also calls this, so tests clear the list before they count.
void record(WaveOutHandle, uint32_t message, uintptr_t instance, uintptr_t param1, uintptr_t) {
  completions.push_back({message, instance, param1});
}

// Derives the dependent fields so that they agree: 2 channels of 16 bits give a block of 4 bytes,
// and 22050 Hz then gives 88200 bytes per second.
WaveFormat pcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  WaveFormat f;
  f.formatTag = kFormatPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

class WaveOut : public testing::Test {
 protected:
  // The list outlives each test, so entries of the previous one have to go.
  void SetUp() override { completions.clear(); }

  // The instance value comes back in each completion; 7 is merely recognisable.
  WaveOutHandle open(const WaveFormat& format, uintptr_t instance = 7) {
    WaveOutHandle device = nullptr;
    EXPECT_EQ(waveOutOpen(&device, 0, &format, reinterpret_cast<uintptr_t>(&record), instance, kCallbackFunction),
              mmresult::kOk);
    return device;
  }

  // A header over the whole of `pcm`, prepared on the device.
  static void prepare(WaveOutHandle device, WaveHeader& header, std::vector<uint8_t>& pcm) {
    // The header only points into pcm, so the vector must neither be resized nor destroyed while
    // the header is in use.
    header.data = pcm.data();
    header.bufferLength = static_cast<uint32_t>(pcm.size());
    ASSERT_EQ(waveOutPrepareHeader(device, &header, sizeof header), mmresult::kOk);
  }

  TestApplication app;
};

TEST_F(WaveOut, OpenRefusesWhatTheDeviceCannotPlay) {
  struct Case {
    const char* what;
    WaveFormat format;
    MmResult result;
  } cases[] = {
      {"16-bit mono", pcmFormat(1, 22050, 16), mmresult::kOk},
      {"8-bit stereo", pcmFormat(2, 11025, 8), mmresult::kOk},
      {"not PCM", [] { auto f = pcmFormat(1, 22050, 16); f.formatTag = 2; return f; }(), mmresult::kBadFormat},
      {"three channels", pcmFormat(3, 22050, 16), mmresult::kBadFormat},
      {"12-bit", pcmFormat(1, 22050, 12), mmresult::kBadFormat},
      {"no sample rate", pcmFormat(1, 0, 16), mmresult::kBadFormat},
      {"block align off", [] { auto f = pcmFormat(2, 22050, 16); f.blockAlign = 3; return f; }(), mmresult::kBadFormat},
  };
  for (const Case& c : cases) {
    WaveOutHandle device = nullptr;
    EXPECT_EQ(waveOutOpen(&device, 0, &c.format, 0, 0, 0), c.result) << c.what;
    // Only the accepted formats yield a handle to close.
    if (device) {
      EXPECT_EQ(waveOutClose(device), mmresult::kOk);
    }
  }
  WaveOutHandle device = nullptr;
  WaveFormat good = pcmFormat(1, 22050, 16);
  // The format is good, so it is the device number 1 that is refused.
  EXPECT_EQ(waveOutOpen(&device, 1, &good, 0, 0, 0), mmresult::kBadDeviceId);
}

TEST_F(WaveOut, AFinishedHeaderIsReportedOnlyWhenThePumpRuns) {
  std::vector<uint8_t> pcm(2 * 220, 0x10);  // 10 ms at 22050 Hz
  WaveOutHandle device = open(pcmFormat(1, 22050, 16));
  WaveHeader header;
  header.data = pcm.data();
  header.bufferLength = static_cast<uint32_t>(pcm.size());
  header.flags = headerflag::kBeginLoop | headerflag::kEndLoop;
  header.loops = 2;
  // The header is complete but not yet prepared, and writing it must fail without queueing it.
  EXPECT_EQ(waveOutWrite(device, &header, sizeof header), mmresult::kUnprepared);
  ASSERT_EQ(waveOutPrepareHeader(device, &header, sizeof header), mmresult::kOk);
  ASSERT_EQ(waveOutWrite(device, &header, sizeof header), mmresult::kOk);
  completions.clear();  // the open message

  // This moves the clock well past the 20 ms of sound but handles no messages.
  app.host().advance(100);
  EXPECT_TRUE(completions.empty()) << "time passing alone calls nothing";
  // Although the sound is over, the header stays in the queue until its completion is delivered,
  // and until then the device cannot be closed.
  EXPECT_EQ(waveOutClose(device), mmresult::kStillPlaying);
  deliverWaveOutDone();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].message, waveoutmsg::kDone);
  EXPECT_EQ(completions[0].instance, 7u);
  EXPECT_EQ(completions[0].header, reinterpret_cast<uintptr_t>(&header));
  EXPECT_TRUE(header.flags & headerflag::kDone);
  EXPECT_FALSE(header.flags & headerflag::kInQueue);
  EXPECT_EQ(capturedChannel(app.audio(), 0).size(), 440u) << "two loops of 220 frames";

  MmTime time;
  time.type = timeformat::kMilliseconds;
  ASSERT_EQ(waveOutGetPosition(device, &time, sizeof time), mmresult::kOk);
  // 440 frames last 19.95 ms, and the position is cut to whole milliseconds.
  EXPECT_EQ(time.value, 19u) << "440 frames at 22050 Hz";
  EXPECT_EQ(waveOutUnprepareHeader(device, &header, sizeof header), mmresult::kOk);
  EXPECT_EQ(waveOutClose(device), mmresult::kOk);
}

TEST_F(WaveOut, ResetReturnsEveryQueuedHeaderAtOnce) {
  // One second of sound for each header, so neither is finished when the reset comes.
  std::vector<uint8_t> pcm(2 * 22050, 0x10);
  WaveOutHandle device = open(pcmFormat(1, 22050, 16));
  WaveHeader first, second;
  for (WaveHeader* h : {&first, &second}) {
    prepare(device, *h, pcm);
    ASSERT_EQ(waveOutWrite(device, h, sizeof *h), mmresult::kOk);
  }
  EXPECT_EQ(waveOutUnprepareHeader(device, &second, sizeof second), mmresult::kStillPlaying);
  completions.clear();
  pump(100);
  EXPECT_TRUE(completions.empty());
  // The reset reports both headers itself, in the order they were written, with no pumping in
  // between.
  ASSERT_EQ(waveOutReset(device), mmresult::kOk);
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[0].header, reinterpret_cast<uintptr_t>(&first));
  EXPECT_EQ(completions[1].header, reinterpret_cast<uintptr_t>(&second));
  // Long enough for both buffers to have played out if the reset had not removed them.
  pump(2000);
  EXPECT_EQ(completions.size(), 2u) << "a reset buffer never finishes later";
  EXPECT_EQ(waveOutClose(device), mmresult::kOk);
}

TEST_F(WaveOut, APausedDeviceKeepsItsPlaceAndItsHeadersUntilRestarted) {
  std::vector<int16_t> ramp(2205);  // 100 ms at 22050 Hz, every sample different
  // A rising ramp makes every lost, repeated or misplaced sample visible in the comparison.
  std::iota(ramp.begin(), ramp.end(), int16_t{1});
  std::vector<uint8_t> pcm(reinterpret_cast<const uint8_t*>(ramp.data()),
                           reinterpret_cast<const uint8_t*>(ramp.data() + ramp.size()));
  WaveOutHandle device = open(pcmFormat(1, 22050, 16));
  WaveHeader first, second;
  prepare(device, first, pcm);
  prepare(device, second, pcm);
  auto samples = [&] {
    MmTime time;
    time.type = timeformat::kSamples;
    waveOutGetPosition(device, &time, sizeof time);
    return time.value;
  };
  ASSERT_EQ(waveOutWrite(device, &first, sizeof first), mmresult::kOk);
  // Stops partway through the first 100 ms header, so there is a position to keep.
  pump(40);
  ASSERT_EQ(waveOutPause(device), mmresult::kOk);
  completions.clear();
  size_t heard = capturedChannel(app.audio(), 0).size();
  uint32_t at = samples();
  EXPECT_GT(at, 0u);
  // Writing to a paused device succeeds and only queues the header.
  ASSERT_EQ(waveOutWrite(device, &second, sizeof second), mmresult::kOk);
  pump(500);
  EXPECT_EQ(capturedChannel(app.audio(), 0).size(), heard) << "nothing sounds while paused";
  EXPECT_EQ(samples(), at);
  EXPECT_TRUE(completions.empty());

  ASSERT_EQ(waveOutRestart(device), mmresult::kOk);
  ASSERT_TRUE(pumpUntil([] { return completions.size() == 2; }));
  std::vector<int16_t> twice = ramp;
  twice.insert(twice.end(), ramp.begin(), ramp.end());
  // The captured sound still includes what was heard before the pause, so it must be exactly the
  // two ramps.
  EXPECT_EQ(capturedChannel(app.audio(), 0), twice) << "on from where it was, then the header written meanwhile";

  // A reset ends the pause: what is written next plays at once, from position 0.
  ASSERT_EQ(waveOutWrite(device, &first, sizeof first), mmresult::kOk);
  ASSERT_EQ(waveOutPause(device), mmresult::kOk);
  ASSERT_EQ(waveOutReset(device), mmresult::kOk);
  EXPECT_EQ(samples(), 0u);
  // Drops what was captured before, so the comparison below sees only the sound after the reset.
  app.audio().clearCaptured();
  ASSERT_EQ(waveOutWrite(device, &first, sizeof first), mmresult::kOk);
  pump(500);
  EXPECT_EQ(capturedChannel(app.audio(), 0), ramp);
  EXPECT_EQ(waveOutClose(device), mmresult::kOk);
  EXPECT_EQ(waveOutPause(device), mmresult::kInvalidHandle);
  EXPECT_EQ(waveOutRestart(device), mmresult::kInvalidHandle);
}

TEST_F(WaveOut, VolumeWordsAreTheTwoChannels) {
  std::vector<uint8_t> pcm = {0x00, 0x40, 0x00, 0x40};  // two samples of 16384
  WaveOutHandle device = open(pcmFormat(1, 22050, 16));
  // The low word is the left channel, here silent, and the high word the right one at full volume.
  ASSERT_EQ(waveOutSetVolume(nullptr, 0xFFFF0000), mmresult::kOk);
  uint32_t volume = 0;
  ASSERT_EQ(waveOutGetVolume(device, &volume), mmresult::kOk);
  EXPECT_EQ(volume, 0xFFFF0000u) << "device 0 and its open handle share one volume";
  WaveHeader header;
  header.data = pcm.data();
  header.bufferLength = 4;
  waveOutPrepareHeader(device, &header, sizeof header);
  waveOutWrite(device, &header, sizeof header);
  pump(10);
  // A mono sample goes to both channels and each is scaled by its own word: 16384 becomes 0 on the
  // left and stays 16384 on the right.
  EXPECT_EQ(capturedChannel(app.audio(), 0), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(capturedChannel(app.audio(), 1), (std::vector<int16_t>{16384, 16384}));
  waveOutClose(device);
}

}  // namespace
