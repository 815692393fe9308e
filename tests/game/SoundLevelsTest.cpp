// The sample's effects and music as the player hears them: each sound played alone through the
// game and measured from the mixed output, its peak and its loudness (RMS over the time it sounds).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/cGame.h"
#include "game/cGameSoundStatics.h"
#include "host/headless/HeadlessAudio.h"
#include "platform/winapi/WaveOut.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

struct Level {
  double peakDb, rmsDb;
};

class SoundLevels : public GameRun {
 protected:
  // How much of a tune is heard: its opening, as a level's start plays it.
  static constexpr int kTuneFrames = 64;
  static constexpr int kEffectFrames = 40;

  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
    sound().musicOn = sound().soundOn = true;
  }
  static cGameSoundStatics& sound() { return statics<cGameSoundStatics>(); }
  static host::HeadlessAudio& audio() { return *static_cast<host::HeadlessAudio*>(host::audio()); }

  Level heard(int32_t id) {
    cGame::stopMusic();
    cGame::stopEffect();
    for (int i = 0; i < 3; ++i) {
      frame();
      winapi::deliverWaveOutDone();
    }
    audio().clearCaptured();
    cGame::playSound(id, 1);
    for (int i = 0; i < (id < 10 ? kTuneFrames : kEffectFrames); ++i) {
      frame();
      winapi::deliverWaveOutDone();
    }
    const std::vector<int16_t>& pcm = audio().captured();
    double peak = 0, sum = 0;
    for (int16_t s : pcm) {
      double v = s / 32768.0;
      peak = std::max(peak, std::abs(v));
      sum += v * v;
    }
    double rms = pcm.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.size()));
    return {20 * std::log10(std::max(peak, 1e-9)), 20 * std::log10(std::max(rms, 1e-9))};
  }
};

// The effects were 15 to 20 dB louder than the tunes: they would drown the music at every step.
TEST_F(SoundLevels, EffectsAndTunesSoundAsLoudAndNoneClips) {
  constexpr double kPeakLimitDb = -0.5, kSameLoudnessDb = 3, kFarthestDb = 10;
  double tunes = 0, effects = 0;
  int tuneCount = 0, effectCount = 0;
  std::vector<std::pair<int32_t, Level>> levels;
  for (int32_t id = 0; id < cGameSoundStatics::kSoundCount; ++id) {
    if (!(*sound().soundLoaded)[id]) continue;
    Level l = heard(id);
    levels.push_back({id, l});
    SCOPED_TRACE(id);
    EXPECT_LE(l.peakDb, kPeakLimitDb);
    (id < 10 ? tunes : effects) += l.rmsDb;
    ++(id < 10 ? tuneCount : effectCount);
  }
  ASSERT_GT(tuneCount, 0);
  ASSERT_GT(effectCount, 0);
  tunes /= tuneCount;
  effects /= effectCount;
  EXPECT_NEAR(effects, tunes, kSameLoudnessDb);
  for (const auto& [id, l] : levels) EXPECT_NEAR(l.rmsDb, tunes, kFarthestDb) << "sound " << id;
}

}  // namespace
