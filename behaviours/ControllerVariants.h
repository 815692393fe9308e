#pragma once
// The variants of the type-10 controller, one routine per state or pair of states, for the
// dispatch in Controller.cpp. Each runs once per frame for its controller.

#include "runtime/Array.h"

class cActor;

namespace controller {

// Zones on the player, the camera and the game (ControllerZones.cpp).
void updateCameraOffset(cActor* c);      // 0
void updateHintText(cActor* c);          // 4
void updateClimbUpSpot(cActor* c);       // 5
void switchAmbientActors(cActor* c, bool on);  // 6, 7
void toggleGlobalMode(cActor* c);        // 8
void startShake(cActor* c);              // 12
void endCarrierRide(cActor* c);          // 14
void openPopup(cActor* c);               // 21
void playMusicOrSound(cActor* c);        // 22
void updateSaggingSurface(cActor* c);    // 32
void updateLeapZone(cActor* c);          // 33
void updateCatchZone(cActor* c);         // 36
void startCentredMessage(cActor* c);     // 42
void updateLedgeKick(cActor* c);         // 43
void slowScrolling(cActor* c);           // 44
void showMessageOverGame(cActor* c);     // 45
void updatePromptZone(cActor* c);        // 46

// Places the player goes into (ControllerPlaces.cpp).
void updateDoor(cActor* c);              // 16
void updateHoldPoint(cActor* c);         // 17
void updateHidingSpot(cActor* c);        // 24
void updateShadow(cActor* c);            // 28

// Controllers that act on other actors (ControllerLinks.cpp).
void changeLinkedFlags(cActor* c);       // 2, 3
void wakeBlastObject(cActor* c);         // 13
void launchBombDropper(cActor* c);       // 18
void blindSoldier(cActor* c);            // 23
void revealAfterDeaths(cActor* c);       // 29
void markPlatformStop(cActor* c);        // 41
// The actor wakes, and shows unless its type has no sprite in this level.
void reveal(cActor* a);

// The soldier waves (SoldierWaves.cpp).
void updateSoldierWaves(cActor* c);      // 30

// The timed prompts (TimedPrompts.cpp): the timing gate and the key-sequence prompt, whose
// icons and time bar are painted in place of the controller's sprite.
void updateTimingGate(cActor* c);        // 10
void updateKeySequence(cActor* c);       // 31
void paintKeySequence(cActor* c);

// The sloped rope of state 34, which runs in the painting (SlopedRope.cpp).
void paintSlopedRope(cActor* c);

// Whether the player's body box overlaps the controller's.
bool playerTouches(cActor* c);
// The middle of a {left, top, right, bottom} box.
int centreX(IntArray* box);
int centreY(IntArray* box);

}  // namespace controller
