#pragma once
// The direction key a scripted player holds: left, right or none, the other one let go.

#include "game/cGame.h"
#include "game/cGameKeyStatics.h"
#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"

class HeldDirection {
 public:
  static constexpr int kLeft = -3, kRight = -4;

  // Holds one direction key (0 none, -1 left, 1 right), releasing the other. A scene starts with
  // no key held, as a popup does: a key still held through one is pressed again after it.
  void hold(int direction) {
    Application* app = ApplicationImpl::instance().application;
    if (direction == held_) {
      if (held_ && !(statics<cGameKeyStatics>().keysDown & cGame::keyCodeToBit(keyOf(held_)))) app->keyPressed(keyOf(held_));
      return;
    }
    if (held_) app->keyReleased(keyOf(held_));
    if (direction) app->keyPressed(keyOf(direction));
    held_ = direction;
  }
  int held() const { return held_; }

 private:
  static int keyOf(int direction) { return direction < 0 ? kLeft : kRight; }

  int held_ = 0;
};
