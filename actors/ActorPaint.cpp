// Painting an actor and the effects that hang on it: the counters that ride on the paint, the
// timing meter, the radial burst, the after-images, the point trails of type-70 actors, the speech
// bubble's tail and the debug line. Everything draws on the frame's Graphics; world positions are
// shifted by the camera position.

#include <algorithm>

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "player/cOmbrist.h"
#include "platform/Graphics.h"
#include "runtime/classlib/Random.h"

using Graphics = javax_microedition_lcdui_Graphics;

namespace {

// Draws an actor and, in the same pass, advances counters that therefore run per paint and not per
// update. paint first handles the counters, with the player's burst drawn under his sprite, and
// then chooses animation, module or single frame. The echo and trail effects come in pairs of a
// step that shifts the stored positions and a paint that reads them. The meter and the burst live
// in cActorStatics, so there is one of each, while echo players and point trails belong to the
// actor.
constexpr int kGameplayState = 8;
constexpr int kParkedX = -400, kParkedY = -240;

Graphics* frameGraphics() { return statics<cActorStatics>().frameGraphics; }

bool skippableSceneRunning() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  return scene && cActor::isScriptRunning(scene) && scene->scriptFlags &&
         (*scene->scriptFlags)[ScriptFlag::kSkippable];
}

// Counts painted frames up to the limit in arcStep.
void stepPaintCounter(cActor* a) {
  // A limit of 0 or less switches the counter off, and the count stays at the limit once it gets
  // there.
  if (a->arcStep > 0 && a->arcCount < a->arcStep) ++a->arcCount;
}

void stepMeter() {
  cActorStatics& m = statics<cActorStatics>();
  // The value moves by 5 per paint. In the low mode it falls to 70, waits out meterHold, then
  // rises and ends the meter at 100; in the high mode it rises to 150, waits, then falls and ends
  // it at 100.
  if (!m.meterRising) {
    m.meterValue -= 5;
    // A limit of -1 means none; any other value is one the meter does not cross in its current
    // direction.
    if (m.meterLimit != -1 && m.meterValue < m.meterLimit) m.meterValue = m.meterLimit;
    if (m.meterHigh) {
      if (m.meterValue <= 100) m.meterActive = 0;
    } else if (m.meterValue <= 70) {
      m.meterValue = 70;
      if (m.meterHold != 0) --m.meterHold;
      else m.meterRising = 1;
    }
    return;
  }
  m.meterValue += 5;
  if (m.meterLimit != -1 && m.meterValue > m.meterLimit) m.meterValue = m.meterLimit;
  if (!m.meterHigh) {
    if (m.meterValue >= 100) m.meterActive = 0;
  } else if (m.meterValue >= 150) {
    m.meterValue = 150;
    if (m.meterHold != 0) --m.meterHold;
    else m.meterRising = 0;
  }
}

void playerPaintCounters(cActor* p) {
  if (skippableSceneRunning()) {
    stepPaintCounter(p);
    return;
  }
  if (statics<cOmbristStatics>().debugInvincible) return;
  const cActorStatics& m = statics<cActorStatics>();
  // The meter and the hurt cooldown exclude each other: while the meter runs, the cooldown stands
  // still.
  if (!m.meterActive || m.meterValue == -1) {
    int& cooldown = statics<cOmbristStatics>().hurtCooldown;
    if (cooldown != 0) --cooldown;
  } else {
    stepMeter();
  }
}

// The counters of other actors; false when the actor draws no sprite at all.
bool otherPaintCounters(cActor* a) {
  if (a->type == 24 && a->state == 11) {
    stepPaintCounter(a);
  } else if (a->type == 64 && a->state == 1) {
    if (skippableSceneRunning()) {
      if (a->arcStep <= 0) a->arcStep = 999, a->arcCount = 0;
      stepPaintCounter(a);
    }
  } else if (a->type == 64 && a->state >= 3 && a->state <= 5) {
    if (skippableSceneRunning()) {
      // The limit is the state number, so state 4 counts to 4.
      if (a->arcStep <= 0) a->arcStep = a->state, a->arcCount = 0;
      stepPaintCounter(a);
    }
    // This only takes effect outside a skippable scene, because the branch above has already set a
    // limit.
    if (a->arcStep <= 0) a->arcStep = 1, a->arcCount = 0;
  } else if (a->type == -999) {
    a->paintDebugLine();
    return false;
  }
  return true;
}

}  // namespace

void cActor::paint(int camX, int camY) {
  if (!sprite) return;
  if (this == statics<cGameActorStatics>().player && statics<KSLibLoopStatics>().gameState == kGameplayState) {
    playerPaintCounters(this);
    // Drawn before the sprite, so the rays lie behind the player.
    paintRadialBurst();
  } else if (!otherPaintCounters(this)) {
    return;
  }
  Graphics* g = frameGraphics();
  int t = flags & ActorFlag::kTransform;
  // A frameTimer of 0 or more marks a running animation; below that, state and then frame choose a
  // still picture, and with both negative nothing is drawn.
  if (frameTimer >= 0) {
    sprite->paintAnimFrame(g, state, frame, x, y, t, camX, camY);
  } else if (state >= 0) {
    // A static display is a module at its world coordinates, unshifted by the camera.
    sprite->paintModule(g, state, x, y, t);
  } else if (frame >= 0) {
    sprite->paintFrame(g, frame, x, y, t, camX, camY);
  } else {
    return;
  }
  KSLib::clearRenderFlag(11, 0);
}

namespace {

constexpr int kRays = 360;

void ensureRays() {
  cActorStatics& s = statics<cActorStatics>();
  // Each array is checked by itself, so a set that is only partly there is completed.
  if (!s.burstRayTravel) s.burstRayTravel = newIntArray(kRays);
  if (!s.burstRayInner) s.burstRayInner = newIntArray(kRays);
  if (!s.burstRayOuter) s.burstRayOuter = newIntArray(kRays);
}

void startIdleRays(java_util_Random* random) {
  cActorStatics& s = statics<cActorStatics>();
  for (int i = 0; i < kRays; ++i) {
    int v = random->nextInt();
    // An inner value of 0 marks an idle ray. The test passes for about one number in 256, so of
    // 360 idle rays one or two start per paint. A started ray gets an inner value of 21 to 99,
    // above the 15 that painting demands.
    if (v < 0 || (v & 127) != 0 || (*s.burstRayInner)[i] != 0) continue;
    (*s.burstRayInner)[i] = random->nextInt() % 40 + 60;
    int outer = random->nextInt() % 60;
    (*s.burstRayOuter)[i] = (outer < 0 ? -outer : outer) + 60;
    (*s.burstRayTravel)[i] = 0;
  }
}

}  // namespace

void cActor::paintRadialBurst() {
  cActorStatics& s = statics<cActorStatics>();
  if (s.burstFrames < 1) return;
  --s.burstFrames;
  ensureRays();
  java_util_Random* random = statics<KSLibMathStatics>().random;
  if (!s.burstRayTravel || !s.burstRayInner || !s.burstRayOuter || !bodyBox) return;
  if (random) startIdleRays(random);
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int cx = x - camera.cameraX, cy = (((*bodyBox)[1] + (*bodyBox)[3]) / 2) - camera.cameraY;
  Graphics* g = frameGraphics();
  if (g) g->setColor(0xFFFFFF);
  for (int i = 0; i < kRays; ++i) {
    int inner = (*s.burstRayInner)[i];
    if (inner <= 15) continue;
    // The ray number is in degrees and becomes angle units: 90 gives 64. The sine goes to x and
    // the cosine to y, so ray 0 points down the screen.
    int a = 256 * i / 360, sn = KSLib::cos(64 - a), cs = KSLib::cos(a);
    int travel = (*s.burstRayTravel)[i], outer = (*s.burstRayOuter)[i];
    if (g)
      g->drawLine(cx + ((inner + travel) * sn >> 8), cy + ((inner + travel) * cs >> 8), cx + ((outer + travel) * sn >> 8),
                  cy + ((outer + travel) * cs >> 8));
    travel += 15;
    // Steps of 15 pass 100 on the seventh paint, and clearing the inner value makes the ray idle
    // again.
    if (travel >= 100) travel = 0, (*s.burstRayInner)[i] = 0;
    (*s.burstRayTravel)[i] = travel;
  }
}

void cActor::pushPositionHistory(cActor* actor) {
  IntArray* history = statics<cActorStatics>().historyX;
  if (!history) return;
  // The oldest position sits at index 0 and drops out; the newest goes last.
  for (int k = 0; k + 1 < history->length; ++k) (*history)[k] = (*history)[k + 1];
  (*history)[history->length - 1] = actor->x;
}

void cActor::paintHistoryEchoes() {
  IntArray* history = statics<cActorStatics>().historyX;
  if (!sprite || !history || state < 0) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  // Only x is remembered: the echoes stand at past x positions but at the actor's present height.
  // The camera is subtracted here, hence the zeros passed for it.
  for (int k = 0; k < history->length; ++k)
    sprite->paintAnimFrame(frameGraphics(), state, frame % 2, (*history)[k] - camera.cameraX, y - camera.cameraY,
                           facing == 1 ? 1 : 0, 0, 0);
}

void cActor::initEchoPlayers(bool enabled, int value) {
  if (echoPlayers || !sprite) return;
  ObjectArray* players = newObjectArray(KSLibPlayer::kClassIndex, kEchoCount);
  echoPlayers = players;
  for (int k = 0; players && k < kEchoCount; ++k) {
    // Only the first echo starts on the actor; the others wait at the parked position until the
    // shift reaches them.
    KSLibPlayer* player = k == 0 ? newObject<KSLibPlayer>(sprite, x, y) : newObject<KSLibPlayer>(sprite, kParkedX, kParkedY);
    // The slots not yet filled stay null, which the shift and the paint both skip.
    if (!player) return;
    player->setAnim(state, -1);
    (*players)[k] = player;
  }
  echoEnabled = enabled;
  echoValue = enabled ? value : 0;
}

namespace {

KSLibPlayer* echoAt(cActor* a, int k) { return static_cast<KSLibPlayer*>((*a->echoPlayers)[k]); }

// An echo that lands on the actor with another animation would show a wrong pose: park it.
void moveEcho(cActor* a, KSLibPlayer* echo, int x, int y) {
  echo->x = x, echo->y = y;
  if (x == a->x && y == a->y && echo->anim != a->state) echo->x = kParkedX, echo->y = kParkedY;
}

}  // namespace

void cActor::shiftEchoPlayers() {
  if (!echoPlayers) return;
  // Running from the last echo to the first lets each take the place the one ahead had before this
  // step; the other way round, all would end up on the actor.
  for (int k = kEchoCount - 1; k >= 1; --k) {
    KSLibPlayer *echo = echoAt(this, k), *ahead = echoAt(this, k - 1);
    if (echo && ahead) moveEcho(this, echo, ahead->x, ahead->y);
  }
  if (KSLibPlayer* first = echoAt(this, 0)) moveEcho(this, first, x, y);
}

bool cActor::hasEchoPlayers() { return echoPlayers; }

void cActor::paintEchoPlayers() {
  if (!echoPlayers) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  for (int k = 0; k < kEchoCount; ++k) {
    KSLibPlayer* echo = echoAt(this, k);
    if (!echo || !echo->sprite) continue;
    bool stackedX = echo->x == x || echo->x < kParkedX + 1, stackedY = echo->y == y || echo->y < kParkedY + 1;
    // An echo that is on the actor or parked in both axes is skipped before its update, so its
    // animation pauses as well.
    if (stackedX && stackedY) continue;
    echo->update(statics<KSLibLoopStatics>().frameCounter);
    if (echo->anim < 0) continue;
    echo->sprite->paintAnimFrame(statics<KSLibLoopStatics>().graphics, echo->anim, echo->aframe,
                                 echo->x - camera.cameraX, echo->y - camera.cameraY, echo->flags, 0, 0);
  }
}

namespace {

constexpr int kPoints = 16;

IntArray* trail(cActor* a, int depth) { return a->pointTrail[depth]; }

}  // namespace

void cActor::stepPointTrails() {
  if (!pointVelocity) return;
  // All depths must exist before anything moves, so the trail is never shifted in part.
  for (int d = 0; d < kTrailDepth; ++d)
    if (!pointTrail[d]) return;
  // From 11 upwards parameter 2 adds 128, half a unit, to the vertical speed on each step, before
  // the point moves.
  bool gravity = params && params->length > 2 && (*params)[2] >= 11;
  for (int p = 0; p < kPoints; ++p) {
    // The oldest depth is overwritten first; starting at the head would copy its position into
    // every depth. Each point keeps x at 2p and y at 2p + 1.
    for (int d = kTrailDepth - 1; d >= 1; --d) {
      (*trail(this, d))[2 * p] = (*trail(this, d - 1))[2 * p];
      (*trail(this, d))[2 * p + 1] = (*trail(this, d - 1))[2 * p + 1];
    }
    (*pointVelocity)[2 * p + 1] += gravity ? 128 : 0;
    (*trail(this, 0))[2 * p] += (*pointVelocity)[2 * p];
    (*trail(this, 0))[2 * p + 1] += (*pointVelocity)[2 * p + 1];
  }
}

void cActor::paintPointTrails() {
  if (!pointVelocity || !sprite || !params || params->length < 4) return;
  for (int d = 0; d < kTrailDepth; ++d)
    if (!pointTrail[d]) return;
  static constexpr int kAged[kTrailDepth] = {5, 4, 3, 2, 1, 0};
  static constexpr int kPlain[kTrailDepth] = {2, 2, 1, 1, 0, 0};
  const int* age = statics<cActorStatics>().globalModeFlag ? kAged : kPlain;
  for (int p = 0; p < kPoints; ++p) {
    int vy = (*pointVelocity)[2 * p + 1];
    // Falling points use other frames by speed: 12 units a step give class 1, 20 or more give
    // class 2, and rising points stay in class 0. A class spans six frames, enough for the ages 0
    // to 5.
    int speedClass = vy > 0 ? std::min(2, (vy >> 8) / 10) : 0;
    int base = (*params)[3] + 6 * speedClass;
    for (int d = 0; d < kTrailDepth; ++d)
      sprite->paintFrame(frameGraphics(), base + age[d], (*trail(this, d))[2 * p] >> 8, (*trail(this, d))[2 * p + 1] >> 8,
                         0, 0, 0);
  }
}

void cActor::drawShadowLines(int xa, int xb, int y1, int tipX, int y2) {
  Graphics* g = statics<cActorStatics>().frameGraphics;
  // Equal heights would divide by zero below.
  if (!g || y1 == y2) return;
  int step = y2 > y1 ? 1 : -1;
  for (int y = y1, i = 0; y != y2; y += step, i += step) {
    // i has the sign of y2 - y1, so the fraction grows from 0 in either direction, and row y2
    // itself is not drawn. From 0 and 20 towards a tip at 10 over ten rows, row 5 runs from 5 to
    // 15.
    int left = xa + (tipX - xa) * i / (y2 - y1), right = xb + (tipX - xb) * i / (y2 - y1);
    g->setColor(0x000000);
    // The black line is one pixel longer at both ends and goes first, so it remains as an outline
    // around the white one.
    g->drawLine(left - 1, y, right + 1, y);
    g->setColor(0xFFFFFF);
    g->drawLine(left, y, right, y);
  }
}

void cActor::paintDebugLine() {
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  Graphics* g = frameGraphics();
  if (!g || x > camera.cameraX + 800 || x + 100 < camera.cameraX) return;
  g->setColor(0xFFFFFF);
  g->drawLine(x - camera.cameraX, y - camera.cameraY, x - camera.cameraX + 100, y - camera.cameraY);
}
