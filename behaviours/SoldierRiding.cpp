// A soldier on a moving carrier (types 51 and 43): it boards the one its record names, keeps its
// feet on the carrier's top and, once alerted, keeps off the carrier's ends.

#include "actors/ActorLists.h"
#include "actors/cActor.h"
#include "game/cGame.h"
#include "player/cOmbrist.h"
#include "runtime/Array.h"

namespace {

using actorlists::param;

constexpr int kCarrierAtEnd = 2;  // a type-51 carrier's end state
constexpr int kLeftOnVanishedCarrier = 96;

bool isCarrierType(int type) { return type == 51 || type == 43; }

bool board(cActor* s) {
  if (param(s, 7) < 1) return false;
  cActor* c = cGame::findActorById(param(s, 7));
  if (!c || !isCarrierType(c->type) || !c->bodyBox || !cActor::rectsOverlap(c->bodyBox, s->bodyBox)) return false;
  s->carrier = c;
  if (s->state != 3) {
    cActor::setAnim(s, 2);
    s->mode = 0;
  }
  s->y = (*c->bodyBox)[1] + 1;
  s->x += c->vx / 256;
  return true;
}

// An alerted soldier walking over an end turns back to the state that walks away from it.
void keepOffEnds(cActor* s, cActor* c) {
  int col = s->x / 30 + (s->facing == 1 ? -1 : 1);
  if (cActor::getTileAt(s, col, s->y / 30) >= 5 || s->mode == 0 || !s->bodyBox) return;
  const IntArray &b = *s->bodyBox, &cb = *c->bodyBox;
  int half = (b[2] - b[0]) / 2;
  bool right = s->facing == 0;
  if (s->vx > 0 && b[2] > cb[2]) {
    s->x = cb[2] - half;
    cActor::setAnim(s, right ? 23 : 22);
  } else if (s->vx < 0 && b[0] < cb[0]) {
    s->x = cb[0] + half;
    cActor::setAnim(s, right ? 22 : 23);
  }
}

}  // namespace

bool cActor::updateRiding(cActor* s) {
  cActor* c = s->carrier;
  if (!c) return board(s);
  if (!isCarrierType(c->type)) return true;
  if (c->type == 51 && c->state == kCarrierAtEnd) {
    setAnim(s, kLeftOnVanishedCarrier);
    return true;
  }
  if (!c->bodyBox || !rectsOverlap(c->bodyBox, s->bodyBox)) {
    s->carrier = nullptr;
    return false;
  }
  if (!statics<cOmbristStatics>().fallingOut && s->mode != 0) faceTowardsPlayer(s);
  s->y = (*c->bodyBox)[1] + 3;
  keepOffEnds(s, c);
  return true;
}
