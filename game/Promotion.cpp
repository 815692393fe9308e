#include "game/Promotion.h"

#include "promo/Promvex.h"
#include "runtime/Array.h"

namespace {

PromvexStatics& promo() { return statics<PromvexStatics>(); }

}  // namespace

namespace Promotion {

void initialize(javax_microedition_midlet_MIDlet* midlet, javax_microedition_lcdui_Displayable* canvas,
                int32_t width, int32_t height, Object* commandOwner) {
  Promvex::initialize(midlet, canvas, width, height, commandOwner);
}

bool offersEntries() {
  const PromvexStatics& p = promo();
  for (int32_t i = 0; p.enabled && p.entryEnabled && i < p.entryEnabled->length; ++i)
    if ((*p.entryEnabled)[i]) return true;
  return false;
}

void enter(String* loadingText, int32_t index) { Promvex::enter(loadingText, index); }
void openDirectLink() { Promvex::openDirectLink(); }
bool update(int32_t key) { return Promvex::update(key); }
void paint(javax_microedition_lcdui_Graphics* g) { Promvex::paint(g); }

// A press that hits a key of the promotion screen highlights it.
void pointerPressed(int32_t x, int32_t y) {
  int32_t hit = Promvex::pointerHitTest(x, y);
  if (hit > 0) promo().touchedKey = hit;
}

// A drag takes back a key that a release left for the next frame: only a release picks a key.
void pointerDragged(int32_t x, int32_t y) {
  promo().key = 0;
  promo().touchedKey = 0;
  pointerPressed(x, y);
}

// A release on a key makes it the screen's next key; the highlight goes either way.
void pointerReleased(int32_t x, int32_t y) {
  int32_t hit = Promvex::pointerHitTest(x, y);
  if (hit > 0) {
    promo().key = hit;
    promo().useStoredKey = 1;
  }
  promo().touchedKey = 0;
}

}  // namespace Promotion
