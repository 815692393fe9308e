#pragma once
// cGame's sounds: the players made from the sound pack, the two channels and the switches.

#include <cstdint>

#include "runtime/StaticClass.h"

class BoolArray;
class IntArray;
class Object;
class ObjectArray;

struct cGameSoundStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kSoundCount = 30;

  bool musicOn, soundOn;
  int32_t currentMusic;   // the last music id requested
  int32_t musicToResume;  // played again after an interruption, -1 none
  ObjectArray* soundPlayers;  // the player object of each sound id
  IntArray* soundKinds;       // 1 music, 0 effect
  BoolArray* soundLoaded;     // null until the sound pack loads
  Object* musicPlayer;
  Object* effectPlayer;
  int32_t musicChannelId, musicChannelIdCopy;  // the sound on each channel, -1 none
  int32_t effectChannelId;
  int32_t pausedMusic;  // the music the pause stopped where it was, -1 none
  bool musicLooping;

  void roots(RootTable& table) { table.add(soundPlayers, soundKinds, soundLoaded, musicPlayer, effectPlayer); }
  void clinit();
};
