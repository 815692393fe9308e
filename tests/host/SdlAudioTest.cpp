#include "host/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/Audio.h"

namespace {

// SDL's dummy driver runs the audio thread at the real rate without a sound card.
TEST(SdlAudio, TheAudioThreadMarksAFinishedVoice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(host::installSdlAudio());
  host::Audio* audio = host::audio();
  std::vector<uint8_t> pcm(2 * 2205, 0x20);  // 100 ms
  host::Audio::Voice voice = audio->openVoice({1, 22050, 16});
  audio->play(voice, pcm.data(), pcm.size(), 2);
  bool finished = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    finished = audio->takeFinished(voice);
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(audio->framesPlayed(voice), 2 * 2205u);
  audio->closeVoice(voice);
  host::installAudio(nullptr);
}

}  // namespace
