// The level's music after the game was halted: by a focus loss or the pause key, and left
// through the pause menu's resume item or its back key. Listened to through the captured sound,
// with finished sounds delivered to their players as the game loop's sleep delivers them.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/cGameMenuStatics.h"
#include "game/cGameSoundStatics.h"
#include "host/headless/HeadlessAudio.h"
#include "platform/WavePlayer.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Array.h"
#include "tests/game/InGameplay.h"

namespace {

class MusicAfterPause : public InGameplay {
 protected:
  static cGameSoundStatics& sound() { return statics<cGameSoundStatics>(); }
  static host::HeadlessAudio& audio() { return *static_cast<host::HeadlessAudio*>(host::audio()); }
  static WavePlayer* tune(int32_t id) { return dynamic_cast<WavePlayer*>((*sound().soundPlayers)[id]); }

  void frameWithSound() {
    frame();
    winapi::deliverWaveOutDone();
  }

  // Seconds of sound over the next `frames` frames.
  double secondsHeard(int frames) {
    winapi::deliverWaveOutDone();
    audio().clearCaptured();
    for (int i = 0; i < frames; ++i) frameWithSound();
    return static_cast<double>(audio().captured().size() / 2) / host::HeadlessAudio::kOutputRate;
  }

  void leavePauseMenu(int key) {
    press(key);
    ASSERT_TRUE(framesUntil([this] { return state() == GameState::kGameplay; }, 40));
  }

  // The pause menu's options item, then back out of it to the pause menu.
  void openOptionsAndBack() {
    constexpr int kOptionsItem = 2;
    for (int i = 0; i <= kOptionsItem; ++i) press(kDown);
    press(kFire);
    ASSERT_TRUE(framesUntil([] { return statics<cGameMenuStatics>().menuId == 4; }, 20));
    press(kRightSoftKey);
    ASSERT_EQ(statics<cGameMenuStatics>().menuId, 1);
  }

  // The sample frames of the tune its device has played.
  static uint32_t playedFrames(WavePlayer* player) {
    winapi::MmTime time;
    time.type = winapi::timeformat::kSamples;
    EXPECT_EQ(winapi::waveOutGetPosition(player->device, &time, sizeof time), winapi::mmresult::kOk);
    return time.value;
  }

  // The level's music started afresh and heard for `frames` frames.
  int32_t musicPlayedFor(int frames) {
    int32_t music = (*level().levelMusic)[level().level];
    winapi::deliverWaveOutDone();  // the output catches up first, or the new tune fills the time since
    cGame::stopMusic();
    cGame::playSound(music, 1);
    for (int i = 0; i < frames; ++i) frameWithSound();
    return music;
  }

  static cGameLevelStatics& level() { return statics<cGameLevelStatics>(); }
};

// Whether the newest `frames` output frames on the left are the tune's own samples up to the
// frame its device has played. The sample tunes have half the output rate, so each of their
// frames sounds twice, and the first of the two may be the older frame or the newer one.
bool endsWithTheTuneUpTo(const std::vector<int16_t>& captured, WavePlayer* tune, uint32_t played, size_t frames) {
  int64_t tuneFrames = tune->pcmLength / 2;
  auto sampleAt = [tune](int64_t frame) {
    return static_cast<int16_t>(tune->pcm[2 * frame] | tune->pcm[2 * frame + 1] << 8);
  };
  size_t outputFrames = captured.size() / 2;
  if (outputFrames < frames || 2 * uint64_t{played} < frames || played >= tuneFrames) return false;
  for (int64_t phase : {0, 1}) {
    bool same = true;
    for (size_t back = 1; back <= frames && same; ++back) {
      int64_t frame = static_cast<int64_t>(played) - (static_cast<int64_t>(back) + 1 - phase) / 2;
      same = captured[2 * (outputFrames - back)] == sampleAt(frame);
    }
    if (same) return true;
  }
  return false;
}

TEST_F(MusicAfterPause, TheLevelMusicGoesOnWhereItStoppedAfterAFocusLossOrThePauseKey) {
  struct Case {
    const char* name;
    bool focusLoss;  // else the pause key
    bool throughOptions;
    int leaveKey;
  };
  const Case cases[] = {
      {"focus loss, resume", true, false, kFire},
      {"focus loss, back", true, false, kRightSoftKey},
      {"pause key, resume", false, false, kFire},
      {"pause key, back", false, false, kRightSoftKey},
      {"pause key, the options and back out of them, resume", false, true, kFire},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t music = musicPlayedFor(15);
    ASSERT_TRUE(cGame::isMusicPlaying());
    WavePlayer* player = tune(music);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(2 * player->format.samplesPerSec, static_cast<uint32_t>(host::HeadlessAudio::kOutputRate));
    // A menu choice plays an effect: what follows must not depend on it having ended.
    cGame::playSound(26, 1);
    if (c.focusLoss) {
      canvas()->hideNotify();
      canvas()->showNotify();
    } else {
      press(kLeftSoftKey);
    }
    ASSERT_EQ(state(), GameState::kPauseMenu);
    EXPECT_FALSE(cGame::isMusicPlaying());
    uint32_t stoppedAt = playedFrames(player);
    EXPECT_GT(stoppedAt, player->format.samplesPerSec / 2) << "half a second in";
    for (int i = 0; i < 5; ++i) frameWithSound();
    if (c.throughOptions) openOptionsAndBack();
    EXPECT_EQ(playedFrames(player), stoppedAt) << "the tune stands still in the pause menu";
    leavePauseMenu(c.leaveKey);
    EXPECT_EQ(sound().musicChannelId, music);
    EXPECT_GT(secondsHeard(20), 1.0);  // 1.24 s of play: more than a menu's effect
    uint32_t played = playedFrames(player);
    EXPECT_GT(played, stoppedAt + player->format.samplesPerSec);
    EXPECT_TRUE(endsWithTheTuneUpTo(audio().captured(), player, played, host::HeadlessAudio::kOutputRate / 2))
        << "the last half second is the tune at the place its device has reached";
  }
}

TEST_F(MusicAfterPause, ALevelRestartOrAnotherTuneStartsTheMusicFromItsBeginning) {
  struct Case {
    const char* name;
    std::function<void(int32_t music)> after;
  };
  const Case cases[] = {
      {"level restart",
       [](int32_t) {
         sound().musicToResume = 0;  // as the restart question's yes sets it
         cGame::restartLevel(false);
       }},
      {"another tune, then the level's",
       [this](int32_t music) {
         cGame::playSound(music == 2 ? 3 : 2, 1);
         frameWithSound();
         cGame::playSound(music, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t music = musicPlayedFor(15);
    WavePlayer* player = tune(music);
    ASSERT_NE(player, nullptr);
    press(kLeftSoftKey);
    ASSERT_EQ(state(), GameState::kPauseMenu);
    ASSERT_GT(playedFrames(player), player->format.samplesPerSec / 2);
    c.after(music);
    ASSERT_TRUE(cGame::isMusicPlaying());
    EXPECT_EQ(sound().musicChannelId, music);
    EXPECT_LT(playedFrames(player), player->format.samplesPerSec / 4);
    secondsHeard(10);
    uint32_t played = playedFrames(player);
    EXPECT_TRUE(endsWithTheTuneUpTo(audio().captured(), player, played, played / 2));
  }
}

}  // namespace
