// The gameplay state.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "game/cGameHudStatics.h"
#include "runtime/Array.h"

// Not during a letterboxed cut-scene, and only once the level-start curtain is open.
bool cGame::canOpenPauseMenu() {
  cActor* scene = statics<cGameActorStatics>().cutsceneActor;
  if (scene && scene->scriptFlags && scene->scriptFlags->length > 6 && (*scene->scriptFlags)[6]) return false;
  return statics<cGameHudStatics>().curtainHeight == 0;
}
