#pragma once
// The direction key a scripted player holds: left, right or none, the other one let go.

#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"

class HeldDirection {
 public:
  static constexpr int kLeft = -3, kRight = -4;

  // Holds one direction key (0 none, -1 left, 1 right), releasing the other.
  void hold(int direction) {
    if (direction == held_) return;
    Application* app = ApplicationImpl::instance().application;
    if (held_) app->keyReleased(held_ < 0 ? kLeft : kRight);
    if (direction) app->keyPressed(direction < 0 ? kLeft : kRight);
    held_ = direction;
  }
  int held() const { return held_; }

 private:
  int held_ = 0;
};
