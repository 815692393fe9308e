// The type-10 controller: an invisible actor whose state, fixed by its level record, selects the
// variant it runs for life. This is the dispatch; the variants live in files by family.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"

namespace {

constexpr int kKeySequence = 31;
constexpr int kSlopedRope = 34;

}  // namespace

bool controller::playerTouches(cActor* c) {
  cActor* p = actorlists::player();
  return p && cActor::rectsOverlap(p->bodyBox, c->bodyBox);
}

int controller::centreX(IntArray* box) { return ((*box)[0] + (*box)[2]) / 2; }
int controller::centreY(IntArray* box) { return ((*box)[1] + (*box)[3]) / 2; }

// States without a case act elsewhere (the sloped rope is painted) or not at all.
void cActor::updateType10(cActor* c) {
  using namespace controller;
  switch (c->state) {
    case 0: updateCameraOffset(c); return;
    case 2: case 3: changeLinkedFlags(c); return;
    case 4: updateHintText(c); return;
    case 5: updateClimbUpSpot(c); return;
    case 6: switchAmbientActors(c, true); return;
    case 7: switchAmbientActors(c, false); return;
    case 8: toggleGlobalMode(c); return;
    case 10: updateTimingGate(c); return;
    case 12: startShake(c); return;
    case 13: wakeBlastObject(c); return;
    case 14: endCarrierRide(c); return;
    case 16: updateDoor(c); return;
    case 17: updateHoldPoint(c); return;
    case 18: launchBombDropper(c); return;
    case 21: openPopup(c); return;
    case 22: playMusicOrSound(c); return;
    case 23: blindSoldier(c); return;
    case 24: updateHidingSpot(c); return;
    case 28: updateShadow(c); return;
    case 29: revealAfterDeaths(c); return;
    case 30: updateSoldierWaves(c); return;
    case 31: updateKeySequence(c); return;
    case 32: updateSaggingSurface(c); return;
    case 33: updateLeapZone(c); return;
    case 36: updateCatchZone(c); return;
    case 41: markPlatformStop(c); return;
    case 42: startCentredMessage(c); return;
    case 43: updateLedgeKick(c); return;
    case 44: slowScrolling(c); return;
    case 45: showMessageOverGame(c); return;
    case 46: updatePromptZone(c); return;
    default: return;
  }
}

// The draw pass calls this in place of painting the controller's sprite.
void cActor::paintType10Overlay(cActor* c) {
  switch (c->state) {
    case kKeySequence: controller::paintKeySequence(c); return;
    case kSlopedRope: controller::paintSlopedRope(c); return;
    default: return;
  }
}
