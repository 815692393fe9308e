#include "host/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/Audio.h"
#include "tests/host/ProcessState.h"

namespace {

class SdlAudio : public ::testing::Test {
 protected:
  void TearDown() override { host::installAudio(nullptr); }

  // Waits up to ten seconds for the voice to finish, pumping the output as the stand-in does.
  static bool finishes(host::Audio::Voice voice) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      host::audio()->update();
      if (host::audio()->takeFinished(voice)) return true;
    }
    return false;
  }

  std::vector<uint8_t> pcm = std::vector<uint8_t>(2 * 2205, 0x20);  // 100 ms
};

// SDL's dummy driver runs the audio thread at the real rate without a sound card. A sound
// started before the device opens waits, then plays whole.
TEST_F(SdlAudio, ASoundStartedBeforeTheDeviceOpensPlaysWholeOnceItRuns) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  host::installSdlAudio();
  host::Audio* audio = host::audio();
  host::Audio::Voice voice = audio->openVoice({1, 22050, 16});
  audio->play(voice, pcm.data(), pcm.size(), 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  audio->update();
  EXPECT_EQ(audio->framesPlayed(voice), 0u);

  ASSERT_TRUE(host::openSdlAudioDevice());
  EXPECT_TRUE(finishes(voice));
  EXPECT_EQ(audio->framesPlayed(voice), 2 * 2205u);
}

// Without a device the player reads one line, whatever the driver says on the way, no driver
// thread stays behind, and the game's sounds still end on time.
TEST_F(SdlAudio, WithoutADeviceOneLineSaysSoAndSoundsEndSilently) {
  for (const char* driver : {"alsa", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    host::installSdlAudio();
    host::Audio::Voice voice = host::audio()->openVoice({1, 22050, 16});
    host::audio()->play(voice, pcm.data(), pcm.size(), 1);
    int threadsBefore = threadCount();
    ::testing::internal::CaptureStderr();
    bool opened = host::openSdlAudioDevice();
    std::string said = ::testing::internal::GetCapturedStderr();
    if (opened) continue;  // this machine has a sound card
    EXPECT_EQ(said, "no audio device: the game plays silent\n");
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_TRUE(finishes(voice));
    EXPECT_EQ(host::audio()->framesPlayed(voice), 2205u);
    host::installAudio(nullptr);
  }
}

}  // namespace
