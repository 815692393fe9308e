// The sloped rope: a straight rope across a controller's box from a top corner to the opposite
// bottom corner. The player catches it from below or in flight, slides down it, drops or jumps
// off, and the rope is drawn bent at the player's hands. It runs in the painting.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "behaviours/ControllerVariants.h"
#include "game/KeyBits.h"
#include "game/cGame.h"
#include "game/cGameCameraStatics.h"
#include "platform/Graphics.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

constexpr int kRopeColour = static_cast<int>(0xFFC94F33);
constexpr int kDownKeys = 0x8100;
constexpr int kUpLeftKey = 0x2;   // '1'
constexpr int kUpRightKey = 0x8;  // '3'
constexpr int kHanging = 164;
constexpr int kFalling = 43;
constexpr int kJumpingOff = 157;
constexpr int kDying = 50;
constexpr int kSolidCodeAbove = 20;
constexpr int kSlideSpeed = 3840;
constexpr int kJumpSpeed = 12288;
// Around the rope's height at the player's x, where the player's body top catches it.
constexpr int kCatchAbove = 30, kCatchBelow = 45;
constexpr int kHandsBelowRope = 15;
constexpr int kFeetBelowHands = 97;
constexpr int kStepDown = 60;

struct Rope {
  int left, top, right, bottom;
  bool fallsRight;
  int slope;  // 1/256 px down per px along; 0 for a box without width

  explicit Rope(IntArray* box, bool right) : fallsRight(right) {
    left = (*box)[0], top = (*box)[1], this->right = (*box)[2], bottom = (*box)[3];
    int width = this->right - left;
    slope = width == 0 ? 0 : (bottom - top) * 256 / width;
  }
  bool hasWidth() const { return right != left; }
  int heightAt(int x) const { return top + (((fallsRight ? x - left : right - x) * slope) >> 8); }
  int downhill() const { return fallsRight ? 1 : -1; }
};

void release(cActor* p) {
  p->owner = nullptr;
  cActor::setAnim(p, kFalling);
  p->vx = p->vy = 0;
}

// Down drops through, unless the floor is right below: then the player stands on it.
void dropOff(cActor* p) {
  p->owner = nullptr;
  p->y += kStepDown;
  cActor::probeTiles(p);
  if (p->floorCode > kSolidCodeAbove) {
    p->y -= kStepDown;
    cActor::dropToGround(p);
  } else {
    cActor::setAnim(p, kFalling);
  }
}

void jumpOff(cActor* p, const Rope& rope) {
  p->owner = nullptr;
  p->y -= kStepDown;
  cActor::setAnim(p, kJumpingOff);
  p->vx = kJumpSpeed * rope.downhill();
  p->vy = -kSlideSpeed;
  cActor::probeTiles(p);
  if (p->floorCode > kSolidCodeAbove) {
    p->vx = p->vy = 0;
    cActor::dropToGround(p);
  }
}

// The player slides downhill with the hands on the rope; a dying or just-hurt player keeps its
// pose and hangs lower.
void hang(cActor* p, const Rope& rope, cActor* owner, int handY) {
  p->owner = owner;
  p->y = handY + kFeetBelowHands;
  p->vy = 6 * rope.slope;
  p->facing = rope.fallsRight ? 0 : 1;
  p->vx = kSlideSpeed * rope.downhill();
  if (p->state == kDying || statics<cOmbristStatics>().hurtCooldown != 0) p->y += kStepDown;
  else if (p->state != kHanging) cActor::setAnim(p, kHanging);
  if (cGame::isKeyPressed(kDownKeys)) dropOff(p);
  else if (cGame::isKeyPressed(KeyBits::kUpMask) || cGame::isKeyPressed(rope.fallsRight ? kUpRightKey : kUpLeftKey))
    jumpOff(p, rope);
}

// A double line: the line and the same one pixel right and down.
void drawDoubleLine(javax_microedition_lcdui_Graphics* g, int x1, int y1, int x2, int y2) {
  g->drawLine(x1, y1, x2, y2);
  g->drawLine(x1 + 1, y1 + 1, x2 + 1, y2 + 1);
}

// A bend at (bendX, bendY) on screen, or the straight rope when bent is false.
void draw(const Rope& rope, bool bent, int bendX, int bendY) {
  javax_microedition_lcdui_Graphics* g = statics<cActorStatics>().frameGraphics;
  if (!g) return;
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  int highX = (rope.fallsRight ? rope.left : rope.right) - camera.cameraX;
  int lowX = (rope.fallsRight ? rope.right : rope.left) - camera.cameraX;
  int highY = rope.top - camera.cameraY, lowY = rope.bottom - camera.cameraY;
  g->setColor(kRopeColour);
  if (bent) {
    drawDoubleLine(g, highX, highY, bendX, bendY);
    drawDoubleLine(g, bendX, bendY, lowX, lowY);
  } else {
    drawDoubleLine(g, highX, highY, lowX, lowY);
  }
}

}  // namespace

// A rope whose box has no width is drawn straight and catches nothing.
void cActor::updateRopeHang(IntArray* rect, bool fallsRight, cActor* owner) {
  cActor* p = actorlists::player();
  if (!rect || rect->length < 4) return;
  Rope rope(rect, fallsRight);
  if (!p || !p->bodyBox || !rope.hasWidth()) {
    draw(rope, false, 0, 0);
    return;
  }
  bool free = !p->owner || p->owner == owner;
  if (!rectsOverlap(p->bodyBox, rect)) {
    if (free) {
      if (p->owner == owner && p->state == kHanging) release(p);
      p->owner = nullptr;
    }
    draw(rope, false, 0, 0);
    return;
  }
  const cGameCameraStatics& camera = statics<cGameCameraStatics>();
  bool over = rope.left <= p->x && p->x <= rope.right;
  int handY = rope.heightAt(p->x);
  int bodyTop = (*p->bodyBox)[1];
  if (free && over && bodyTop >= handY - kCatchAbove && bodyTop <= handY + kCatchBelow) {
    handY += kHandsBelowRope;
    hang(p, rope, owner, handY);
  } else if (p->owner == owner && p->state == kHanging) {
    release(p);
  }
  draw(rope, over, p->x - camera.cameraX, handY - camera.cameraY);
}

void controller::paintSlopedRope(cActor* c) {
  c->flags |= ActorFlag::kAlwaysAwake;
  cActor::updateRopeHang(c->bodyBox, actorlists::param(c, 0) == 0, c);
}
