// Sounds and music on the sample sound pack, loaded by the boot.

#include <gtest/gtest.h>

#include "game/cGame.h"
#include "game/cGameSoundStatics.h"
#include "platform/Manager.h"
#include "platform/Player.h"
#include "runtime/Array.h"
#include "tests/game/GameRun.h"

namespace {

class Sounds : public GameRun {
 protected:
  // The boot has to come first, as it loads the pack. The two switches are then set directly,
  // without answering the sound question.
  void SetUp() override {
    GameRun::SetUp();
    bootToSoundQuestion();
    sound().musicOn = sound().soundOn = true;
  }
  cGameSoundStatics& sound() { return statics<cGameSoundStatics>(); }
};

// Id 19 is the one gap in the pack. Ids below 10 are music, kind 1, and the rest are effects, kind
// 0.
TEST_F(Sounds, TheBootMadeAPlayerForEverySoundOfThePack) {
  for (int32_t id = 0; id < cGameSoundStatics::kSoundCount; ++id) {
    SCOPED_TRACE(id);
    bool present = id != 19;
    EXPECT_EQ((*sound().soundLoaded)[id] != 0, present);
    EXPECT_EQ((*sound().soundPlayers)[id] != nullptr, present);
    if (present) {
      EXPECT_EQ((*sound().soundKinds)[id], id < 10 ? 1 : 0);
    }
  }
}

// Some ids stand for others: 22 plays 23, and music 1 plays 0. currentMusic keeps the id that was
// asked for, while the channel holds the id that plays.
TEST_F(Sounds, SomeSoundsPlayOthers) {
  cGame::playSound(22, 1);
  EXPECT_EQ(sound().effectChannelId, 23);
  cGame::stopEffect();
  cGame::playSound(19, 1);  // absent: nothing
  EXPECT_EQ(sound().effectChannelId, -1);
  cGame::playSoundOnChannel(1, 19, false);  // a channel's request plays 13 for it
  EXPECT_EQ(sound().effectChannelId, 13);
  cGame::playSound(1, 1);
  EXPECT_EQ(sound().musicChannelId, 0);
  EXPECT_EQ(sound().currentMusic, 1);
  EXPECT_TRUE(cGame::isMusicPlaying());
}

// An effect that is still playing is not cut off: the request for 25 is dropped, not queued in the
// channel.
TEST_F(Sounds, OfTwoEffectsTheFirstPlays) {
  cGame::playSound(15, 1);
  cGame::playSound(25, 1);
  EXPECT_EQ(sound().effectChannelId, 15);
  EXPECT_TRUE(cGame::isEffectPlaying());
}

TEST_F(Sounds, PlayingMusicIsNotRestartedAndOtherMusicReplacesIt) {
  cGame::playSound(2, 1);
  auto* player = playerOf((*sound().soundPlayers)[2]);
  frame();
  int64_t played = player->getMediaTime();
  // A restart would set the media time back to the beginning, below the value taken before.
  cGame::playSound(2, 1);
  EXPECT_GE(player->getMediaTime(), played);
  EXPECT_EQ(player->getState(), PlayerState::kStarted);
  // A count of 0 loops the music.
  cGame::playSound(3, 0);
  EXPECT_NE(player->getState(), PlayerState::kStarted);
  EXPECT_EQ(sound().musicChannelId, 3);
  EXPECT_TRUE(sound().musicLooping);
}

TEST_F(Sounds, SwitchedOffMusicStillRecordsWhatWasAskedFor) {
  sound().musicOn = false;
  cGame::playSound(4, 1);
  EXPECT_EQ(sound().currentMusic, 4);
  EXPECT_FALSE(cGame::isMusicPlaying());
  cGame::playSound(12, 1);  // effects still play
  EXPECT_EQ(sound().effectChannelId, 12);
}

TEST_F(Sounds, StoppingMusicRewindsAndEmptiesTheChannel) {
  cGame::playSound(5, 1);
  cGame::stopMusic();
  EXPECT_EQ(sound().musicChannelId, -1);
  EXPECT_EQ(sound().musicPlayer, nullptr);
  EXPECT_FALSE(cGame::isMusicPlaying());
  // Ids beyond either end of the pack must leave the emptied channel at -1.
  cGame::playSound(40, 1);  // outside the pack: nothing
  cGame::playSound(-1, 1);
  EXPECT_EQ(sound().musicChannelId, -1);
}

}  // namespace
