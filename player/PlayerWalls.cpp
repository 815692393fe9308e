// Walls, ledges, bars and poles. Not built yet: no ledge ahead is ever caught.

#include "player/cOmbrist.h"

bool cOmbrist::tryGrabLedgeAhead(cOmbrist*) { return false; }

bool cOmbrist::tryGrabLedgeFarAhead(cOmbrist*) { return false; }
