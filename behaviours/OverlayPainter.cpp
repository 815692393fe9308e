// What the draw pass paints over an actor after its sprite: the mash meter of a struggle, the
// health bar of a live enemy in view, the rope of a type-10 rope actor and, for the player, its
// chain, its point chain and the special frame of state 317. All in screen pixels.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameCameraStatics.h"
#include "game/cGameStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using Graphics = javax_microedition_lcdui_Graphics;
using actorlists::param;

constexpr int kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kRope = 0xC94F33;
constexpr int kRopeState = 32;
constexpr int kSpecialFrameState = 317;
constexpr int kSpecialFrameSprite = 4;
constexpr int kSpecialFrameAnim = 33;

Graphics* graphics() { return statics<cGameStatics>().frameGraphics; }
int viewX(int x) { return x - statics<cGameCameraStatics>().cameraX; }
int viewY(int y) { return y - statics<cGameCameraStatics>().cameraY; }

bool scriptFlag(const cActor* a, int flag) { return a->scriptFlags && (*a->scriptFlags)[flag]; }

// The cut-scene actor's script while it runs with the given script flag set.
cActor* sceneRunningWith(int flag) {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  return scene && cActor::isScriptRunning(scene) && scriptFlag(scene, flag) ? scene : nullptr;
}

// A cut-scene that hides the level shows only the player and the actors that play in it.
bool hiddenByScene(const cActor* a) {
  return sceneRunningWith(ScriptFlag::kSkippable) && !(a->flags & ActorFlag::kCutsceneProof) && a->type != 0;
}

void paintMashMeter(Graphics* g, const cActor* a, int sx, int sy) {
  g->setColor(kWhite);
  g->drawRect(sx, sy - 60, 42, 5);
  g->setColor(kRed);
  g->fillRect(sx + 1, sy - 59, a->mashMeter * 40 / 20, 4);
}

bool showsHealthBar(cActor* a) {
  switch (a->type) {
    case 11:
      switch (a->state) {
        case 0: case 21: case 24: case 133: case 134: case 135: case 139: case 145: return false;
        default: return cActor::isLiveEnemyInView(a);
      }
    case 73: return cActor::isLiveEnemyInView(a);
    case 17: return a->state != 69 && cActor::isLiveEnemyInView(a);
    default: return false;
  }
}

// Green above half the flee threshold; below, a bar blinking red and white.
int healthColour(int health, int threshold) {
  if (health > threshold >> 1) return kGreen;
  return statics<KSLibLoopStatics>().frameCounter % 2 == 0 ? kRed : kWhite;
}

// The bar is 40 px at the flee threshold; the tougher guards, which start at twice it, at twice.
void paintHealthBar(Graphics* g, const cActor* a, int sx, int sy) {
  int threshold = cActor::difficultyValue(a->type == 17 ? DifficultyTable::kLesserHealth : DifficultyTable::kSoldierHealth);
  g->setColor(kWhite);
  g->drawRect(sx - 20, sy - 95, 41, 5);
  if (threshold <= 0) return;
  bool tough = a->type == 73 || (a->type == 11 && (param(a, 0) == 1 || param(a, 0) == 2));
  g->setColor(healthColour(a->health, threshold));
  g->fillRect(sx - 19, sy - 94, a->health * (tough ? 20 : 40) / threshold, 4);
}

void paintDoubleLine(Graphics* g, int x1, int y1, int x2, int y2) {
  g->drawLine(x1, y1, x2, y2);
  g->drawLine(x1, y1 + 1, x2, y2 + 1);
}

// The rope across the actor's body, or bent down to the player hanging from it.
void paintRope(Graphics* g, const cActor* rope) {
  if (!rope->bodyBox) return;
  const IntArray& b = *rope->bodyBox;
  int left = viewX(b[0]), right = viewX(b[2]), cy = viewY((b[1] + b[3]) >> 1);
  g->setColor(kRope);
  cActor* p = actorlists::player();
  if (p && p->attached == rope) {
    int px = viewX(p->x), py = viewY(p->y);
    paintDoubleLine(g, left, cy, px, py);
    paintDoubleLine(g, right, cy, px, py);
  } else {
    paintDoubleLine(g, left, cy, right, cy);
  }
}

bool throwsChain(int state) { return (state >= 272 && state <= 277) || state == 293 || state == 298; }

void paintSpecialFrame(Graphics* g, const cActor* p) {
  Brevix* sprite = cGame::getSprite(kSpecialFrameSprite);
  if (sprite && sprite->animFrameCount && sprite->animFrameCount->length > kSpecialFrameAnim)
    sprite->paintAnimFrame(g, kSpecialFrameAnim, 0, viewX(p->x), viewY(p->y), p->flags & ActorFlag::kTransform, 0, 0);
}

void paintPlayerExtras(Graphics* g, cOmbrist* p) {
  if (cActor* scene = sceneRunningWith(ScriptFlag::kChainLine)) {
    const IntArray* line = scene->chainLine;
    if (line && line->length >= 5) cGame::paintChain(p, (*line)[0], (*line)[1], (*line)[2], (*line)[3], (*line)[4]);
    return;
  }
  if (throwsChain(p->state)) cGame::paintChain(p, p->tipX, p->tipY, p->anchorX, p->anchorY, p->chainAngle);
  else if (p->state == 278) cOmbrist::paintPointChain(p);
  else if (p->state == kSpecialFrameState) paintSpecialFrame(g, p);
}

}  // namespace

void cActor::paintOverlay(cActor* a) {
  Graphics* g = graphics();
  if (!g || !a || hiddenByScene(a) || (a->flags & (ActorFlag::kDormant | ActorFlag::kHidden))) return;
  int sx = viewX(a->x), sy = viewY(a->y);
  if (a->mashMeter >= 1) {
    // The soldiers' struggles show their own prompt instead.
    if (a->type != 11 && a->type != 73) paintMashMeter(g, a, sx, sy);
    return;
  }
  if (showsHealthBar(a)) paintHealthBar(g, a, sx, sy);
  else if (a->type == 10 && a->state == kRopeState) paintRope(g, a);
  // Only the level's player is a cOmbrist: other type-0 actors (copies made at run time) are not.
  else if (a->type == 0 && a == statics<cGameActorStatics>().player) paintPlayerExtras(g, static_cast<cOmbrist*>(a));
}
