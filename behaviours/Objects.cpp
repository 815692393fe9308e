// Pick-ups, projectiles, the thrown weapon, breakable and pushable objects and platforms.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType8(cActor*) {}
void cActor::updateType9(cActor*) {}
void cActor::updateType15(cActor*) {}
void cActor::updateType46(cActor*) {}
void cActor::updateType66(cActor*) {}
void cActor::updateType67(cActor*) {}
