// Trigger, camera and exit zones, switches, checkpoints, pickups, markers, hiding places and traps.
// Each does nothing until its behaviour is built.

#include "actors/cActor.h"

void cActor::updateType1(cActor*) {}
void cActor::updateType3(cActor*) {}
void cActor::updateType5(cActor*) {}
void cActor::updateType6(cActor*) {}
void cActor::updateType7(cActor*) {}
void cActor::updateType14(cActor*) {}
void cActor::updateType19(cActor*) {}
void cActor::updateType22(cActor*) {}
void cActor::updateType27(cActor*) {}
void cActor::updateType28(cActor*) {}
void cActor::updateType30(cActor*) {}
void cActor::updateType31(cActor*) {}
void cActor::updateType34(cActor*) {}
void cActor::updateType37(cActor*) {}
void cActor::updateType42(cActor*) {}
void cActor::updateType44(cActor*) {}
void cActor::updateType45(cActor*) {}
void cActor::updateType64(cActor*) {}
void cActor::updateType70(cActor*) {}
void cActor::updateType74(cActor*) {}
void cActor::updateType76(cActor*) {}
void cActor::prepareSpeechText(cActor*) {}
