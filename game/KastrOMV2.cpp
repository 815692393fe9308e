/*
 * Builds the game canvas once, shows that same canvas again on later starts, and drops the shared
 * references on shutdown. The canvas pointer kept in the statics tells a first start from a
 * return.
 */
#include "game/KastrOMV2.h"

#include "game/cGame.h"
#include "game/cGameStatics.h"
#include "runtime/String.h"
#include "runtime/StringPool.h"
#include "runtime/StringPoolIndex.h"

KastrOMV2::KastrOMV2() : javax_microedition_midlet_MIDlet(kClassIndex) { statics<KastrOMV2Statics>().midlet = this; }

void KastrOMV2::startApp() {
  auto& app = statics<KastrOMV2Statics>();
  if (app.canvas) {
    javax_microedition_lcdui_Display::getDisplay(this)->setCurrent(app.canvas);
    return;
  }
  app.canvas = newObject<cGame>(this, javax_microedition_lcdui_Display::getDisplay(this));
  app.infoText = getAppProperty(StringPool::get(StringPoolIndex::kStrInfoTextKey));
  // An absent property counts as not equal.
  String* alt = getAppProperty(StringPool::get(StringPoolIndex::kStrAltContentKey));
  statics<cGameStatics>().altContentFlag = !alt || !alt->equals(StringPool::get(StringPoolIndex::kStrZero));
}

void KastrOMV2::destroyApp(bool) {
  auto& app = statics<KastrOMV2Statics>();
  // The canvas leaves the display before its pointer is dropped. With the pointer null, another
  // startApp would build a new game.
  if (auto* display = javax_microedition_lcdui_Display::getDisplay(this)) display->setCurrent(nullptr);
  app.canvas = nullptr;
  notifyDestroyed();
  app.midlet = nullptr;
}

javax_microedition_midlet_MIDlet* newKastrOMV2() { return newObject<KastrOMV2>(); }
