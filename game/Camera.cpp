// The camera: the 800 x 480 view into the level. Layered levels follow the target with a
// look-ahead and bounded steps inside zone and level bounds; vertical levels scroll by themselves
// between camera-limit cells.

#include <algorithm>

#include "actors/cActor.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameLevelStatics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

// Every frame computes a wanted view corner in cameraTargetX and cameraTargetY, then moves cameraX
// and cameraY part of the way there and copies the result into cameraRect. On the layered path the
// target is narrowed by the zone and then the bounds before the step, and the level clamp and
// shake follow it. The vertical path advances the target by the scroll speed and keeps the player
// inside the view by changing its vertical speed. Both paths share cGameCameraStatics, which
// setupCamera prepares when a level starts.
constexpr int32_t kViewWidth = 800, kViewHeight = 480;
constexpr int32_t kHalfWidth = 400, kHalfHeight = 240;
// The look-ahead is the player's distance from the view's left edge: 266 leaves two thirds of the
// view to the right, 533 two thirds to the left.
constexpr int32_t kMinLookAhead = 266, kMaxLookAhead = 533, kLookAheadStep = 15;
constexpr int32_t kSlowStep = 15, kFastStep = 30, kVerticalStep = 42;
constexpr int32_t kCell = 30, kLimitCell = 22;

cGameCameraStatics& cam() { return statics<cGameCameraStatics>(); }
cActorStatics& actorStatics() { return statics<cActorStatics>(); }
bool isType(const cActor* a, int32_t type) { return a && a->type == type; }
bool inStates(int32_t state, std::initializer_list<int32_t> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}
// The bound must not be negative, since std::clamp needs its low end no higher than its high end.
int32_t limit(int32_t v, int32_t bound) { return std::clamp(v, -bound, bound); }

// The platform the camera treats as the player's: the one just below, else the one stood on.
cActor* playerPlatform() {
  cActorStatics& s = actorStatics();
  return s.platformBelowPlayer ? s.platformBelowPlayer : s.platformUnderPlayer;
}
bool onRidingPlatform() {
  return isType(actorStatics().platformBelowPlayer, 43) || isType(actorStatics().platformUnderPlayer, 43);
}

// States and cases where the view centres on the player rather than looking ahead.
bool centresOnPlayer(const cActor* p, bool forX) {
  bool centred = inStates(p->state, {59, 65, 148, 149, 150, 210}) || (p->state >= 258 && p->state <= 266) ||
                 statics<cOmbristStatics>().fallingOut || (p->state == 38 && isType(p->attached, 22));
  if (!forX) return centred;
  return centred || inStates(p->state, {60, 61, 62}) || isType(actorStatics().platformUnderPlayer, 51);
}

void stepLookAhead(const cActor* p) {
  cGameCameraStatics& c = cam();
  // In the air and in these states the look-ahead stays as it is, so a jump does not swing the
  // view.
  if (cOmbrist::isAirborneState(p->state) || inStates(p->state, {101, 92, 11})) return;
  bool left = p->facing == 1;
  // Facing and speed must agree before the look-ahead moves. A full change from 266 to 533 takes
  // 18 frames of 15 px.
  if (left && p->vx < 0) {
    c.lookAhead = std::min(c.lookAhead + kLookAheadStep, kMaxLookAhead);
    c.cameraFacingRight = false;
  } else if (!left && p->vx > 0) {
    c.lookAhead = std::max(c.lookAhead - kLookAheadStep, kMinLookAhead);
    c.cameraFacingRight = true;
  }
}

// Returns the left edge that centres the view between two points: 1000 and 1300 give 1000 + 150 -
// 400 = 750, so the view's middle is at 1150.
int32_t midpoint(int32_t p, int32_t other) { return p + ((other - p) >> 1) - kHalfWidth; }

// The first matching case wins, so the order is a priority: a fight target comes before an
// interaction, a thrown weapon before a platform, and the look-ahead is last.
int32_t playerTargetX(const cActor* p) {
  cActorStatics& s = actorStatics();
  cGameCameraStatics& c = cam();
  if (s.playerTarget && !isType(s.platformUnderPlayer, 43)) return midpoint(p->x, s.playerTarget->x);
  if (isType(s.interactionTarget, 72)) return midpoint(p->x, s.interactionTarget->x);
  if (p->state == 278) {
    // The cast holds because targetPlayer, the one caller, is given only the player actor.
    const auto* o = static_cast<const cOmbrist*>(p);
    // The chain stores x at even positions, so point 3 is read from element 6. The length test
    // keeps that read inside the array.
    if (o->pointChain && o->reachIndex > 0 && 2 * o->reachIndex < o->pointChain->length)
      return midpoint(p->x, (*o->pointChain)[2 * o->reachIndex]);
  }
  if (cActor* w = statics<cGameActorStatics>().thrownWeapon) return midpoint(p->x, w->x);
  if (onRidingPlatform()) return playerPlatform()->x - kHalfWidth;
  if (centresOnPlayer(p, true)) return p->x - kHalfWidth;
  if (p->state == 317) {
    bool left = p->facing == 1;
    if (left && p->vx < 0) {
      // Both 600 and 200 lie outside the stepped range. The next ordinary step in the same
      // direction brings them straight back to 533 or 266.
      c.lookAhead = 600;
      return p->x - 600;
    }
    if (!left && p->vx > 0) c.lookAhead = 200;
  }
  return p->x - c.lookAhead;
}

int32_t playerTargetY(const cActor* p, bool snap) {
  bool standing = !inStates(p->state, {203, 204, 62});
  if (standing && (p->onGround || isType(actorStatics().platformUnderPlayer, 43))) return p->y - 345;
  if (snap) return p->y - 345;
  // This asks for a view top below the player, and keepBodyInBand then pulls it up until the
  // body's top is 60 px into the view. The effect is to show as much as possible of what lies
  // beneath.
  if (inStates(p->state, {28, 29, 315, 318})) return p->y + 120;
  if (centresOnPlayer(p, false)) return p->y - kHalfHeight;
  // Otherwise the old height is kept, so a jump moves the view vertically only once the body
  // leaves the band.
  return cam().cameraTargetY;
}

// Keeps the target's body inside the band 60 .. 420 px below the view top.
void keepBodyInBand(const cActor* t) {
  cGameCameraStatics& c = cam();
  if (!t->bodyBox) return;
  int32_t top = (*t->bodyBox)[1], bottom = (*t->bodyBox)[3];
  // With the target at 500, a body bottom at 950 passes 920 and moves the target to 530.
  if (top < c.cameraTargetY + 60)
    c.cameraTargetY = top - 60;
  else if (bottom > c.cameraTargetY + 420)
    c.cameraTargetY = bottom - 420;
}

void targetOther(cActor* t) {
  cGameCameraStatics& c = cam();
  // For these two states the platform's x is the view's left edge, not its centre. The speed
  // written here also matters to moveToward, which does not step horizontally toward another actor
  // whose vx is 0. A missing or short params array gives 0.
  if (t->type == 43 && (t->state == 1 || t->state == 4)) {
    c.cameraTargetX = t->x;
    t->vx = (t->params && t->params->length > 1 ? (*t->params)[1] : 0) * 256;
  } else if (!(t->type == 12 && t->state == 22)) {
    c.cameraTargetX = t->x - kHalfWidth;
  }
  c.cameraTargetY = t->y - kHalfHeight;
}

// False when the player's combo tail freezes the camera for this frame.
bool targetPlayer(cActor* p, bool snap) {
  cGameCameraStatics& c = cam();
  // Returning false ends updateCamera at once, so the clamp, the shake and cameraRect are left
  // alone for the frame too.
  if (cOmbrist::isComboTailState(p)) return false;
  // The look-ahead has to be stepped first because playerTargetX reads it.
  stepLookAhead(p);
  c.cameraTargetX = playerTargetX(p);
  c.cameraTargetY = playerTargetY(p, snap);
  keepBodyInBand(p);
  // A nonzero offset replaces everything chosen above, the body band included. An offset of 200
  // gives x - 200, which puts the view's centre 200 px right of the player.
  if (c.cameraOffsetX != 0) c.cameraTargetX = c.cameraOffsetX - kHalfWidth + p->x;
  if (c.cameraOffsetY != 0) c.cameraTargetY = c.cameraOffsetY - kHalfHeight + p->y;
  return true;
}

void keepInZone() {
  cGameCameraStatics& c = cam();
  cActor* zone = c.cameraZone;
  if (!zone || !zone->bodyBox || zone->mode != 1) return;
  // The box limits the whole view, not just its corner: a zone from 1000 to 2400 allows left edges
  // from 1000 to 1600.
  const IntArray& box = *zone->bodyBox;
  if (c.cameraTargetX < box[0])
    c.cameraTargetX = box[0];
  else if (c.cameraTargetX + kViewWidth > box[2])
    c.cameraTargetX = box[2] - kViewWidth;
  if (c.cameraTargetY < box[1])
    c.cameraTargetY = box[1];
  else if (c.cameraTargetY + kViewHeight > box[3])
    c.cameraTargetY = box[3] - kViewHeight;
}

// The horizontal step limit grows while the target moves and falls back when it stands.
void updateStepLimit(const cActor* t) {
  cGameCameraStatics& c = cam();
  // fineX is compared with the last frame's value, so movement too small to change the pixel
  // position still counts. From 15, the limit reaches 30 after 15 moving frames.
  if (t->fineX != c.cameraLastTargetX) {
    if (c.scrollSpeed < kFastStep) ++c.scrollSpeed;
  } else {
    c.scrollSpeed = kSlowStep;
  }
  c.cameraLastTargetX = t->fineX;
}

void keepInBounds() {
  cGameCameraStatics& c = cam();
  // Zero means that a side has no bound. The maximum is where the view's right edge must stop, so
  // 2000 allows a left edge of at most 1200. Running after keepInZone, these bounds have the last
  // word on the target.
  if (c.cameraMinX > 0 && c.cameraTargetX < c.cameraMinX)
    c.cameraTargetX = c.cameraMinX;
  else if (c.cameraMaxX >= 1 && c.cameraTargetX > c.cameraMaxX - kViewWidth)
    c.cameraTargetX = c.cameraMaxX - kViewWidth;
  if (c.cameraMinY > 0 && c.cameraTargetY < c.cameraMinY)
    c.cameraTargetY = c.cameraMinY;
  else if (c.cameraMaxY >= 1 && c.cameraTargetY > c.cameraMaxY - kViewHeight)
    c.cameraTargetY = c.cameraMaxY - kViewHeight;
}

void clearBounds() {
  cGameCameraStatics& c = cam();
  c.cameraMinX = c.cameraMaxX = c.cameraMinY = c.cameraMaxY = 0;
}

void moveToward(const cActor* t, bool snap) {
  cGameCameraStatics& c = cam();
  if (snap) {
    c.cameraX = c.cameraTargetX;
    c.cameraY = c.cameraTargetY;
    c.cameraStepX = c.cameraStepY = 0;
    clearBounds();
  } else {
    // A standing target other than the player stops the horizontal step unless cameraKeepsStepping
    // is set; the vertical step goes on.
    bool still = t->vx == 0 && !actorStatics().cameraKeepsStepping && t != statics<cGameActorStatics>().player;
    // The view covers half the remaining distance, up to the limit: at limit 15, 100 px away gives
    // 15 and 9 px gives 4. Division truncates, so it can rest 1 px short.
    c.cameraStepX = still ? 0 : limit((c.cameraTargetX - c.cameraX) / 2, c.scrollSpeed);
    c.cameraStepY = limit((c.cameraTargetY - c.cameraY) / 2, kVerticalStep);
    c.cameraX += c.cameraStepX;
    c.cameraY += c.cameraStepY;
  }
  cActor* platform = playerPlatform();
  bool looping = isType(platform, 43) && platform->scriptFlags && (*platform->scriptFlags)[ScriptFlag::kLoop];
  // This comes after the normal step and overrides it, so the view does not lag behind a looping
  // platform. cameraSnapX works for one frame and is then cleared.
  if (c.cameraSnapX || looping) {
    c.cameraX = c.cameraTargetX;
    c.cameraSnapX = false;
  }
}

void clampToLevel() {
  cGameCameraStatics& c = cam();
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  // The inner max keeps the range valid for a level smaller than the view, which is then pinned at
  // 0.
  c.cameraX = std::clamp(c.cameraX, 0, std::max(0, l.levelPixelWidth - kViewWidth));
  c.cameraY = std::clamp(c.cameraY, 0, std::max(0, l.levelPixelHeight - kViewHeight));
}

// The shake's offset goes onto the view itself; the next frames' steps bring it back.
void applyShake() {
  cGameCameraStatics& c = cam();
  if (c.shakeFrames <= 0) return;
  // The sign alternates with the count while the size shrinks: 4 frames give +4, -3, +2, -1. This
  // runs after the level clamp, so the view may pass the level's edge for a frame.
  int32_t offset = (c.shakeFrames & 1) ? -c.shakeFrames : c.shakeFrames;
  if (c.shakeVertical) c.cameraY += offset;
  --c.shakeFrames;
}

void refreshRect() {
  cGameCameraStatics& c = cam();
  if (!c.cameraRect) return;
  IntArray& r = *c.cameraRect;
  r[0] = c.cameraX;
  r[1] = c.cameraY;
  r[2] = c.cameraX + kViewWidth;
  r[3] = c.cameraY + kViewHeight;
}

constexpr int32_t kStartScrollSpeed = -13;

void resetView() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  c.cameraX = c.cameraY = c.cameraTargetX = c.cameraTargetY = c.cameraStepX = c.cameraStepY = 0;
  c.playerViewY = 0;
  c.cameraByScript = c.cameraSnapX = false;
  statics<cGameActorStatics>().activeGroup = 0;
}

void startLayered() {
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  statics<cGameLevelStatics>().farSection = -1;
  c.scrollSpeed = 0;
  c.cameraZone = nullptr;
  c.cameraMinX = c.cameraMaxX = c.cameraMinY = c.cameraMaxY = 0;
  // The snap puts the view on the player at once, where normal steps would glide there from the
  // origin.
  cGame::updateCamera(CameraMask::kSnap);
}

void startVertical() {
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  cGameCameraStatics& c = statics<cGameCameraStatics>();
  l.farSectionTop = l.farHeight;
  l.farSectionCount = 0;
  l.farSectionNext = -1;
  l.farSection = -1;
  l.farSectionPrev = -2;
  c.playerViewY = c.playerViewMaxY;
  // This call works out the bounds and the player's view offset. The position it reaches is then
  // replaced, so the level opens with the player playerViewMaxY below the view's top.
  cGame::updateCameraKind3();
  if (cActor* player = statics<cGameActorStatics>().player) {
    c.cameraX = c.cameraTargetX = player->x - 400;
    c.cameraY = c.cameraTargetY = player->y - c.playerViewMaxY;
  }
  c.pendingScrollSpeed = 0;
  // A negative speed scrolls upward: 13 px a frame, or -3328 in the 1/256 px units of vy.
  c.scrollSpeed = c.startScrollSpeed = kStartScrollSpeed;
  c.scrollSpeedFine = kStartScrollSpeed * 256;
}

// Vertical levels: a running cut-scene that moves the view, or a popup, holds the camera.
bool kind3Held() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  bool sceneRuns = scene && ((scene->scriptFlags && (*scene->scriptFlags)[ScriptFlag::kEnded]) ||
                             (scene->scriptId >= 0 && scene->scriptFrame >= 0));
  return (sceneRuns && cam().cameraByScript) || statics<KSLibLoopStatics>().gameState == GameState::kPopup;
}

// Holds the player 77 .. 470 px below the view top, carrying it with the scroll at either edge.
void holdPlayerInView(cActor* p) {
  cGameCameraStatics& c = cam();
  c.playerViewY = p->y - c.cameraTargetY;
  // The view offset is refreshed even when vertical movement is free; only the limits are skipped.
  if (actorStatics().scrollYFree) return;
  if (c.playerViewY <= c.playerViewMinY) {
    c.playerViewY = c.playerViewMinY;
    // At the top edge the player may not climb faster than the view: with a scroll of -3328, a vy
    // of -5000 becomes -3328. At the bottom edge the min turns a fall of 1000 into -3328, so the
    // view carries the player up.
    p->vy = std::max(p->vy, c.scrollSpeedFine);
  } else if (c.playerViewY >= c.playerViewMaxY) {
    c.playerViewY = c.playerViewMaxY;
    p->vy = std::min(p->vy, c.scrollSpeedFine);
  }
}

void targetKind3(cActor* p) {
  cGameCameraStatics& c = cam();
  c.cameraTarget = p;
  // Zero means that no change is pending, so a stop cannot be requested this way.
  if (c.pendingScrollSpeed != 0) {
    c.scrollSpeed = c.pendingScrollSpeed;
    c.pendingScrollSpeed = 0;
  }
  c.scrollSpeedFine = c.scrollSpeed * 256;
  // The bounds must be fresh here, as both horizontal cases below read them.
  cGame::computeScrollBounds(p);
  if (c.cameraLocked)
    c.cameraTargetX = ((c.cameraMinX + c.cameraMaxX) >> 1) - kHalfWidth;
  else if (!actorStatics().scrollXFree)
    c.cameraTargetX = std::clamp(c.scrollBoundsActorX - kHalfWidth, c.cameraMinX, std::max(c.cameraMinX, c.cameraMaxX));
  // The target advances whatever the player does, and must do so before holdPlayerInView measures
  // against it.
  c.cameraTargetY += c.scrollSpeed;
  holdPlayerInView(p);
}

// The first two code-22 cells of the actor's row bound a locked vertical view.
void scanLockedBounds(const cActor* a) {
  cGameCameraStatics& c = cam();
  cGameLevelStatics& l = statics<cGameLevelStatics>();
  // A cameraMinX of -1 asks for a scan. Once a cell is found, the value is no longer -1 and later
  // frames keep the result.
  if (c.cameraMinX != -1) return;
  c.cameraMaxX = -1;
  int32_t row = a->y / kCell;
  bool first = true;
  for (int32_t col = 0; col < l.mapWidth; ++col) {
    if (cGame::getTile(col, row) != kLimitCell) continue;
    if (!first) {
      // The right bound includes its own cell: cells in columns 3 and 25 give 90 and 780.
      c.cameraMaxX = (col + 1) * kCell;
      return;
    }
    c.cameraMinX = col * kCell;
    first = false;
  }
}

void searchFreeBounds(const cActor* a) {
  cGameCameraStatics& c = cam();
  int32_t row = a->y / kCell, width = statics<cGameLevelStatics>().levelPixelWidth / kCell;
  int32_t left = (*a->bodyBox)[0] / kCell, right = (*a->bodyBox)[2] / kCell;
  // The left search moves before it tests, so it skips the body's own left column, while the right
  // search tests its starting column. Without a limit cell they stop at column 0 and at the
  // level's width.
  while (left > 0 && cGame::getTile(--left, row) != kLimitCell) {
  }
  while (right < width && cGame::getTile(right, row) != kLimitCell) ++right;
  c.cameraMinX = left * kCell - 280;
  int32_t a490 = right * kCell - 490;
  c.cameraMaxX = a490;
  // Close walls can cross the bounds: columns 5 and 10 give -130 and -190, and lowering the
  // minimum to -190 pins the view to one position.
  if (c.cameraMinX > a490) c.cameraMinX = a490;
}

}  // namespace

void cGame::computeScrollBounds(cActor* actor) {
  if (!actor) return;
  if (cam().cameraLocked) {
    scanLockedBounds(actor);
  } else if (actor->bodyBox) {
    searchFreeBounds(actor);
    // Only this branch updates the x that targetKind3 centres on, so an actor without a body box
    // leaves the previous one in use.
    cam().scrollBoundsActorX = actor->x;
  }
}

void cGame::updateCameraKind3() {
  cGameCameraStatics& c = cam();
  cActor* player = statics<cGameActorStatics>().player;
  if (kind3Held() || !player) {
    // cameraTargetY builds up frame by frame, so tying it to the held view lets scrolling resume
    // from there without a jump.
    c.cameraTargetX = c.cameraX;
    c.cameraTargetY = c.cameraY;
  } else {
    targetKind3(player);
    c.cameraStepX = limit((c.cameraTargetX - c.cameraX) / 2, 20);
    // At a steady -13 the gap is 26 px before the step and 13 after it, so the view trails its
    // target evenly.
    c.cameraStepY = limit((c.cameraTargetY - c.cameraY) / 2, 50);
    c.cameraX += c.cameraStepX;
    c.cameraY += c.cameraStepY;
  }
  refreshRect();
}

void cGame::updateCamera(int mask) {
  cGameCameraStatics& c = cam();
  cActor* player = statics<cGameActorStatics>().player;
  bool snap = (mask & CameraMask::kSnap) != 0;
  // Bounds last only while a zone is set; without one they are dropped at the start of each call.
  if (!c.cameraZone) clearBounds();
  if (snap) {
    // The rectangles are renewed first because the body band is measured from bodyBox.
    if (player) cActor::updateRects(player);
    actorStatics().cameraKeepsStepping = nullptr;
    c.cameraTarget = player;
    c.cameraZone = nullptr;
    clearBounds();
    c.lookAhead = kHalfWidth;
  }
  // A locked camera still takes the snap's resets above, but its position does not change.
  if (c.cameraLocked) return;
  cActor* t = c.cameraTarget;
  // With the camera under script control the targeting is skipped, yet the position still goes
  // through the level clamp, the shake and the rectangle.
  if (!c.cameraByScript && t) {
    if (t != player)
      targetOther(t);
    else if (!targetPlayer(t, snap))
      return;
    keepInZone();
    updateStepLimit(t);
    keepInBounds();
    moveToward(t, snap);
  }
  if (t && statics<cOmbristStatics>().debugFreeMove) {
    c.cameraX = t->x - kHalfWidth;
    c.cameraY = t->y - kHalfHeight;
  }
  clampToLevel();
  applyShake();
  refreshRect();
}

void cGame::startCameraShake(int frames) {
  cGameCameraStatics& c = cam();
  // The sign picks the kind and the size gives the length: 6 shakes vertically for 6 frames, -6
  // only counts down, and 0 ends a running shake.
  c.shakeVertical = frames > 0;
  c.shakeFrames = frames > 0 ? frames : -frames;
}

void cGame::setupCamera() {
  // The reset has to come first: a cameraByScript left set would make the snap in startLayered
  // skip its targeting.
  resetView();
  if (isLevelKind3())
    startVertical();
  else
    startLayered();
}

