// Painting an actor and the effects that hang on it. Everything draws on the frame's Graphics;
// world positions are shifted by the camera position the caller passes.

#include "actors/cActor.h"
#include "framework/Brevix.h"
#include "framework/KSLib.h"
#include "framework/KSLibPlayer.h"

void cActor::paint(int camX, int camY) {
  if (!sprite) return;
  javax_microedition_lcdui_Graphics* g = statics<cActorStatics>().frameGraphics;
  int t = flags & ActorFlag::kTransform;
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

void cActor::initEchoPlayers(bool enabled, int value) {
  if (echoPlayers || !sprite) return;
  ObjectArray* players = newObjectArray(KSLibPlayer::kClassIndex, kEchoCount);
  echoPlayers = players;
  for (int k = 0; players && k < kEchoCount; ++k) {
    KSLibPlayer* player = k == 0 ? newObject<KSLibPlayer>(sprite, x, y) : newObject<KSLibPlayer>(sprite, -400, -240);
    if (!player) return;
    player->setAnim(state, -1);
    (*players)[k] = player;
  }
  echoEnabled = enabled;
  echoValue = enabled ? value : 0;
}
