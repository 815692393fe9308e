#pragma once
// cGame's in-game frame around the actors: fades, curtains, the HUD and item selector, timers,
// banners and hints, popups, and the overlay mini-game.

#include <cstdint>

#include "runtime/StaticClass.h"

class IntArray;
class KSLibPlayer;
class ObjectArray;
class String;

struct cGameHudStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("cGame");
  static constexpr int32_t kItemSlotCount = 6;
  static constexpr int32_t kPopupChunks = 15;

  IntArray* collisionColours;  // per CollisionCode, for the collision debug view
  int32_t fadeLevel, fadeStep;  // fade to black 0..255
  bool fadeOut, fadeIn;
  int32_t tintFrames;
  int32_t hurtPulse;
  bool stillFrameRequested, stillFrameTaken;
  int32_t curtainHeight, curtainTargetHeight;

  IntArray* itemIconAnims;  // large icon per item bit index, small icon at index + 6
  IntArray* itemSlots;      // PlayerItem bit of each slot
  IntArray* itemSlotY;
  IntArray* itemSlotTargetY;
  int32_t itemSlotCount, selectedItemSlot, itemBlinkTimer;
  int32_t itemSelectorMode;  // 0 closed, 1 opening, 2 closing, 3 open

  int32_t timeLeft, timeBonus, timeOutro;
  int32_t formTickFrames;  // frames to the second form's next time unit
  int32_t formShotFrames;  // frames since the second form's last shot
  int32_t timerMode, timerX, timerElapsed;
  String* bannerText;
  int32_t bannerFrames;

  int32_t popupType;        // 0..10
  ObjectArray* popupLines;  // String[15]: the chunks shown one after the other
  IntArray* popupPortraits;
  int32_t popupLine, popupLineCount;
  int32_t popupWaitKey;  // the keys a tutorial hint waits for
  int32_t popupPlacement, popupY, popupPageTimer;
  int32_t failureReason;  // the failure message shows text 1054 + reason

  bool miniGameActive;
  int32_t miniGamePins, miniGameStarter, miniGamePhase, miniGameCurrent, miniGameSpacing, miniGameHold;
  KSLibPlayer* miniGameBack;
  KSLibPlayer* miniGameCursor;
  KSLibPlayer* miniGameFrame;
  ObjectArray* miniGamePinPlayers;
  KSLibPlayer* miniGameButton;
  int32_t miniGameButtonX, miniGameButtonY;

  void roots(RootTable& table) {
    table.add(collisionColours, itemIconAnims, itemSlots, itemSlotY, itemSlotTargetY, bannerText, popupLines,
              popupPortraits, miniGameBack, miniGameCursor, miniGameFrame, miniGamePinPlayers, miniGameButton);
  }
  void clinit();
};
