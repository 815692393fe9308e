// Controller zones that act on the player, the camera or the game while the player stands in
// them: camera offsets, hints, the climb-up spot, switches, the sagging surface, the leap, catch
// and prompt zones, music, popups and messages.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameHudStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

using controller::centreX;
using controller::playerTouches;

namespace {

constexpr int kUpLeftKey = 0x2;   // '1'
constexpr int kUpRightKey = 0x8;  // '3'
constexpr int kLevelTable = 1;
constexpr int kHeldBanner = -1;
constexpr int kCentredMessageText = 5;
constexpr int kCentredMessageStart = 20;
constexpr int kPopupAboveGame = 8;
constexpr int kPopupPageFrames = 48;
constexpr int kCarrierType = 69;

cActor* player() { return actorlists::player(); }
cOmbristStatics& playerState() { return statics<cOmbristStatics>(); }

// The up-diagonal on the side the player faces.
int forwardUpKey(cActor* p) { return p->facing == 1 ? kUpLeftKey : kUpRightKey; }


}  // namespace

void controller::updateCameraOffset(cActor* c) {
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  if (playerTouches(c) && cActor::isActive(c)) {
    if (c->valueG != 0) camera.cameraOffsetX = c->valueG;
    if (c->groupRow != 0) camera.cameraOffsetY = c->groupRow;
  } else {
    camera.cameraOffsetX = camera.cameraOffsetY = 0;
  }
}

// A zone the player is not in takes only its own text away: another hint zone may hold the
// banner, and a timed banner runs out by itself.
void controller::updateHintText(cActor* c) {
  cGameHudStatics& hud = statics<cGameHudStatics>();
  String* text = cGame::getText(kLevelTable, c->valueD);
  if (playerTouches(c)) {
    hud.bannerText = text;
    hud.bannerFrames = kHeldBanner;
  } else if (hud.bannerFrames <= 0 && hud.bannerText == text) {
    hud.bannerText = nullptr;
  }
}

void controller::updateClimbUpSpot(cActor* c) {
  cActor* p = player();
  if (!playerTouches(c)) return;
  if (cGame::isKeyHeld(KeyBits::kUpMask) || cGame::isKeyPressed(KeyBits::kUpMask) || cGame::isKeyHeld(forwardUpKey(p)))
    cActor::setAnim(p, 22);
}

void controller::switchAmbientActors(cActor* c, bool on) {
  if (playerTouches(c)) statics<cGameActorStatics>().ambientActorsOn = on;
}

void controller::toggleGlobalMode(cActor* c) {
  if (!playerTouches(c)) return;
  cActorStatics& actors = statics<cActorStatics>();
  actors.globalModeFlag = !actors.globalModeFlag;
  cGame::removeActor(c);
  cActor* p = player();
  if (actors.globalModeFlag) {
    cActor::setAnim(p, 0);
    cActor::dropToGround(p);
    cActor::setAnim(p, 79);
    playerState().allowItemUse = 0;
  } else {
    cActor::setAnim(p, 80);
    playerState().allowItemUse = 1;
    cGame::resetKeys();
  }
}

void controller::startShake(cActor* c) {
  if (!playerTouches(c)) return;
  cGame::startCameraShake(c->valueD);
  cGame::removeActor(c);
}

// The carrier the player rides stops here and sets the player down beside it.
void controller::endCarrierRide(cActor* c) {
  cActor* p = player();
  cActor* carrier = p ? p->owner : nullptr;
  if (!carrier || carrier->type != kCarrierType) return;
  int kind = actorlists::param(carrier, 0, -1);
  if ((kind != 1 && kind != 2) || !cActor::rectsOverlap(carrier->bodyBox, c->bodyBox)) return;
  carrier->vx = carrier->vy = 0;
  cActor::setAnim(carrier, 12);
  cActor::setAnim(p, 0);
  p->flags &= ~ActorFlag::kAnimStopped;
  cActor::dropToGround(p);
  cActor::removeIcon(carrier);
  p->x = centreX(carrier->bodyBox);
  p->owner = nullptr;
  cGame::removeActor(c);
}

// The popup lets the game run underneath.
void controller::openPopup(cActor* c) {
  if (!playerTouches(c)) return;
  if (cGame::openPopupText(kPopupAboveGame, kLevelTable, c->valueD, c->valueG)) cGame::setGameState(GameState::kPopup);
  statics<cGameHudStatics>().popupPageTimer = kPopupPageFrames;
  cGame::removeActor(c);
}

void controller::playMusicOrSound(cActor* c) {
  if (!playerTouches(c)) return;
  if (c->valueD >= 0) cGame::playSound(c->valueD, 1);
  else cGame::stopMusic();
  cGame::removeActor(c);
}

// While the player is attached to the surface, the player's update runs the controller after
// the player's own step, and the surface holds it lowered towards its middle.
void controller::updateSaggingSurface(cActor* c) {
  cActor* p = player();
  if (!p) return;
  if (playerTouches(c)) {
    if (!p->attached) {
      cActor::setAttachedActor(p, c);
      cActor::setAnim(p, 38);
      cGame::resetKeys();
    }
  } else if (p->attached == c) {
    cActor::setAttachedActor(p, nullptr);
  }
  if (p->attached == c) cActor::placeOnSag(c, p);
}

// The leap's speed carries the player to the target x in eleven frames.
void controller::updateLeapZone(cActor* c) {
  cOmbristStatics& s = playerState();
  if (!playerTouches(c)) {
    s.inLeapZone = 0;
    return;
  }
  s.leapSpeed = c->groupRow != 0 ? 256 * ((c->groupRow - player()->x) / 11) : 0;
  s.inLeapZone = 1;
}

void controller::updateCatchZone(cActor* c) {
  cOmbristStatics& s = playerState();
  cActorStatics& actors = statics<cActorStatics>();
  if (playerTouches(c)) {
    s.zoneCatchX = centreX(c->bodyBox);
    s.zoneCatchBottom = (*c->bodyBox)[3];
    if (c->valueC >= 0) s.zoneCatchMode = c->valueC;
    actors.playerZone = c;
    c->flags |= ActorFlag::kAlwaysAwake;
  } else if (actors.playerZone == c) {
    s.zoneCatchMode = -1;
    actors.playerZone = nullptr;
    s.zoneCatchX = s.zoneCatchBottom = 0;
    c->flags &= ~ActorFlag::kAlwaysAwake;
  }
}

// The gameplay frame grows the message to its maximum, shrinks it back and ends it. A level
// table without the text shows the empty text.
void controller::startCentredMessage(cActor* c) {
  if (!playerTouches(c)) return;
  cActorStatics& s = statics<cActorStatics>();
  if (s.frameGraphics) s.frameGraphics->setClip(0, 0, cGame::kScreenWidth, cGame::kScreenHeight);
  s.messagePhase = s.messageGrowPhase;
  s.messageText = cGame::getText(kLevelTable, kCentredMessageText);
  s.messageSize = kCentredMessageStart;
  s.messageStep = c->groupRow;
  s.messageMax = c->group;
  cGame::removeActor(c);
}

void controller::updateLedgeKick(cActor* c) {
  cActor* p = player();
  if (playerTouches(c) && (p->state == 60 || p->state == 61)) cActor::setAnim(p, 203);
}

void controller::slowScrolling(cActor* c) {
  if (!playerTouches(c)) return;
  cGameCameraStatics& camera = statics<cGameCameraStatics>();
  camera.pendingScrollSpeed = camera.startScrollSpeed - c->valueC;
  cGame::removeActor(c);
}

void controller::showMessageOverGame(cActor* c) {
  if (!playerTouches(c)) return;
  cGame::setGameState(GameState::kMessageOverGame);
  cGame::removeActor(c);
}

void controller::updatePromptZone(cActor* c) {
  cActorStatics& actors = statics<cActorStatics>();
  if (playerTouches(c)) {
    playerState().inPromptZone = 1;
    actors.playerZone = c;
  } else if (actors.playerZone == c) {
    playerState().inPromptZone = 0;
    actors.playerZone = nullptr;
  }
}
