#pragma once
// Plays one animation of a sprite bank at a position: advances the animation frame by elapsed
// time in 40 ms units, counts loops, reports the end of a finite animation and paints the
// current animation frame. Its sound-channel manager is switched off in this program.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/Runnable.h"
#include "runtime/StaticClass.h"

class Brevix;

struct KSLibPlayerStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("KSLibPlayer");

  int32_t frameTimeUnit;  // ms per unit of an animation frame's time byte

  void roots(RootTable&) {}
  void clinit() { frameTimeUnit = 40; }
};

class KSLibPlayer : public Object, public java_lang_Runnable {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("KSLibPlayer");

  KSLibPlayer();
  KSLibPlayer(Brevix* sprite, int x, int y);

  void* getInterface(int classIndex) override;
  // The sound manager's thread body; the manager is off, so it returns at once.
  void run() override {}
  // Advances by the last frame time.
  virtual void update();

  void setAnim(int anim, int loops);
  void setSprite(Brevix* sprite);
  void update(int elapsedMs);
  void render();
  // Queues a stop on every sound channel; with the sound switch off nothing is queued.
  static void stopAllSounds() {}

  int32_t x = 0, y = 0;
  int32_t flags = 0;
  Brevix* sprite = nullptr;
  int32_t anim = -1;
  int32_t aframe = 0;
  int32_t timeInFrame = 0;
  int32_t loops = 1;
  bool finished = true;

 private:
  int frameDuration() const;
};
