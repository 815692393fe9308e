// The key words. Key callbacks run between frames and only set the pending words; the frame's
// end rolls them over, so every frame tests one stable picture of the keypad.

#include "game/cGame.h"
#include "game/cGameKeyStatics.h"

namespace {

// The rollover that ends the press's own frame leaves the counter at 1, so a repeat counts up to
// four frames after the first press and fails at five.
constexpr int32_t kDoublePressFrames = 5;

}  // namespace

// Unknown codes give 0, which adds nothing when or-ed into a pending word.
int32_t cGame::keyCodeToBit(int32_t keyCode) {
  switch (keyCode) {
    case -7: return KeyBits::kRightSoftKey;
    case -6: return KeyBits::kLeftSoftKey;
    case -5: return KeyBits::kFire;
    case -4: return KeyBits::kRight;
    case -3: return KeyBits::kLeft;
    case -2: return KeyBits::kDown;
    case -1: return KeyBits::kUp;
    case '#': return KeyBits::kHash;
    case '*': return KeyBits::kStar;
    default: return keyCode >= '0' && keyCode <= '9' ? KeyBits::digit(keyCode - '0') : 0;
  }
}

// The whole pending word reaches the down and held sets, not only this key.
void cGame::keyPressed(int keyCode) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysPressedPending |= keyCodeToBit(keyCode);
  k.keysDown |= k.keysPressedPending;
  k.keysHeld |= k.keysPressedPending;
}

// The pressed word is left alone, so a key tapped and let go between two frames still reads as
// pressed in the next one.
void cGame::keyReleased(int keyCode) {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysReleasedPending |= keyCodeToBit(keyCode);
  k.keysDown &= ~k.keysReleasedPending;
}

bool cGame::isKeyPressed(int32_t mask) { return (statics<cGameKeyStatics>().keysPressed & mask) != 0; }
bool cGame::isKeyHeld(int32_t mask) { return (statics<cGameKeyStatics>().keysHeld & mask) != 0; }
bool cGame::isKeyReleased(int32_t mask) { return (statics<cGameKeyStatics>().keysReleased & mask) != 0; }

bool cGame::isOnlyKeyHeld(int32_t mask) {
  int32_t held = statics<cGameKeyStatics>().keysHeld;
  return (held & mask) != 0 && (held & ~mask) == 0;
}

// The whole pressed set must repeat, not just the masked key: '2' followed by '2' and '3' together
// is no double press.
bool cGame::isKeyDoublePressed(int32_t mask) {
  const cGameKeyStatics& k = statics<cGameKeyStatics>();
  return (k.keysPressed & mask) != 0 && k.keysPressed == k.lastPressedSet &&
         k.framesSinceLastPress < kDoublePressFrames;
}

bool cGame::isAnyInput() { return isTapOutsideSoftKeys() || statics<cGameKeyStatics>().keysPressed != 0; }

bool cGame::isAnyKeyButSoftKeys() {
  int32_t pressed = statics<cGameKeyStatics>().keysPressed;
  return pressed != 0 && (pressed & (KeyBits::kRightSoftKey | KeyBits::kLeftSoftKey)) == 0;
}

// The pending words go too, or a key already waiting would read as pressed after the next
// rollover.
void cGame::resetKeys() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysDown = k.keysHeld = k.keysPressed = k.keysReleased = 0;
  k.keysPressedPending = k.keysReleasedPending = 0;
}

// The '5' is set after the reset, which would wipe it, and isKeyPressed sees it once rollOverKeys
// has run.
void cGame::pressSelectByTouch() {
  resetKeys();
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  k.keysPressedPending |= KeyBits::digit(5);
  k.keysDown |= KeyBits::digit(5);
  k.keysHeld |= KeyBits::digit(5);
}

void cGame::rollOverKeys() {
  cGameKeyStatics& k = statics<cGameKeyStatics>();
  // This set has to be remembered before the pending word replaces it below.
  if (k.keysPressed != 0) {
    k.lastPressedSet = k.keysPressed;
    k.framesSinceLastPress = 0;
  }
  ++k.framesSinceLastPress;
  // With the callbacks above, held and down differ only after a release: the count drops to -1,
  // the next line makes it 0, and a key pressed later starts at 1.
  if (k.keysHeld != k.keysDown) k.keysHeldFrames = -1;
  if (k.keysHeld != 0) ++k.keysHeldFrames;
  k.keysHeld = k.keysDown;
  k.keysPressed = k.keysPressedPending;
  k.keysReleased = k.keysReleasedPending;
  k.keysPressedPending = k.keysReleasedPending = 0;
}
