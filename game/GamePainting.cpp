// The in-game frame: map layers, actors, HUD and overlays.

#include "game/cGame.h"

void cGame::paintGame(bool) {}
