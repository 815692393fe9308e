// The level's music after the game was halted: by a focus loss or the pause key, and left
// through the pause menu's resume item or its back key. Listened to through the captured sound,
// with finished sounds delivered to their players as the game loop's sleep delivers them.

#include <gtest/gtest.h>

#include "game/cGameSoundStatics.h"
#include "host/headless/HeadlessAudio.h"
#include "platform/winapi/WaveOut.h"
#include "tests/game/InGameplay.h"

namespace {

class MusicAfterPause : public InGameplay {
 protected:
  static cGameSoundStatics& sound() { return statics<cGameSoundStatics>(); }
  static host::HeadlessAudio& audio() { return *static_cast<host::HeadlessAudio*>(host::audio()); }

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
    for (int i = 0; i < 5; ++i) frameWithSound();
    press(key);
    ASSERT_TRUE(framesUntil([this] { return state() == GameState::kGameplay; }, 40));
  }
};

TEST_F(MusicAfterPause, TheLevelMusicComesBackAfterAFocusLossOrThePauseKeyByResumeOrBack) {
  struct Case {
    const char* name;
    bool focusLoss;  // else the pause key
    int leaveKey;
  };
  const Case cases[] = {
      {"focus loss, resume", true, kFire},
      {"focus loss, back", true, kRightSoftKey},
      {"pause key, resume", false, kFire},
      {"pause key, back", false, kRightSoftKey},
  };
  ASSERT_TRUE(cGame::isMusicPlaying());
  int32_t music = sound().musicChannelId;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cGame::playSound(music, 1);
    ASSERT_TRUE(cGame::isMusicPlaying());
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
    leavePauseMenu(c.leaveKey);
    EXPECT_EQ(sound().musicChannelId, music);
    EXPECT_GT(secondsHeard(20), 1.0);  // 1.24 s of play: more than a menu's effect
  }
}

}  // namespace
