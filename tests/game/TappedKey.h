#pragma once
// A key a scripted player taps: pressed before one frame and let go before the next.

#include "platform/ApplicationImpl.h"
#include "runtime/Application.h"

class TappedKey {
 public:
  void tap(int key) {
    ApplicationImpl::instance().application->keyPressed(key);
    tapped_ = key;
  }
  // Lets go of the key tapped before the last frame, if any.
  void release() {
    if (tapped_) ApplicationImpl::instance().application->keyReleased(tapped_);
    tapped_ = 0;
  }

 private:
  int tapped_ = 0;
};
