// The per-frame behaviours of the player's two forms. Each does nothing until it is built.

#include "player/cOmbrist.h"

void cOmbrist::updateType0(cOmbrist*) {}

void cOmbrist::updateType25(cOmbrist*) {}
