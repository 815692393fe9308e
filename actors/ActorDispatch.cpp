// The behaviour of every actor type, as the update hands an actor to it: one row per type.

#include "actors/cActor.h"
#include "game/cGame.h"
#include "game/cGameActorStatics.h"
#include "player/cOmbrist.h"

namespace {

using Behaviour = void (*)(cActor*);

// The player's two forms are updated through the level's player, whichever actor is passed.
void playerOnFoot(cActor*) {
  // The argument is ignored, so an actor of type 0 other than the level's player would update the
  // player once more. The static_cast is unchecked: the level's player has to be a cOmbrist.
  if (cActor* player = statics<cGameActorStatics>().player) cOmbrist::updateType0(static_cast<cOmbrist*>(player));
}

void playerSecondForm(cActor*) {
  // The same unchecked cast applies here; without a player nothing runs.
  if (cActor* player = statics<cGameActorStatics>().player) cOmbrist::updateType25(static_cast<cOmbrist*>(player));
}

// Marks a row without behaviour: dispatchType skips it, just as it skips a type outside the table.
constexpr Behaviour kNone = nullptr;

// The actor type is the index, so the order of the rows is what binds a behaviour to a type; the
// numbers in the comments are not checked. Dropping a row shifts the later types onto the wrong
// behaviour and leaves a null row at the end without a compile error, while a row too many does
// not compile. Types may share a behaviour: 11, 17, 23, 47, 50 and 73 run updateEnemy, and 30 and
// 54 run updateType30.
constexpr Behaviour kBehaviours[cActor::kLastType + 1] = {
    /*  0 */ playerOnFoot,
    /*  1 */ cActor::updateType1,
    /*  2 */ cActor::updateType2,
    /*  3 */ cActor::updateType3,
    /*  4 */ cActor::updateType4,
    /*  5 */ cActor::updateType5,
    /*  6 */ cActor::updateType6,
    /*  7 */ cActor::updateType7,
    /*  8 */ cActor::updateType8,
    /*  9 */ cActor::updateType9,
    /* 10 */ cActor::updateType10,
    /* 11 */ cActor::updateEnemy,
    /* 12 */ kNone,
    /* 13 */ kNone,
    /* 14 */ cActor::updateType14,
    /* 15 */ cActor::updateType15,
    /* 16 */ cActor::updateType16,
    /* 17 */ cActor::updateEnemy,
    /* 18 */ cActor::updateType18,
    /* 19 */ cActor::updateType19,
    /* 20 */ kNone,
    /* 21 */ cActor::updateType21,  // only in states 0 and 1: the update stops earlier above
    /* 22 */ cActor::updateType22,
    /* 23 */ cActor::updateEnemy,
    /* 24 */ cActor::updateType24,
    /* 25 */ playerSecondForm,
    /* 26 */ kNone,
    /* 27 */ cActor::updateType27,
    /* 28 */ cActor::updateType28,
    /* 29 */ cActor::updateType29,
    /* 30 */ cActor::updateType30,
    /* 31 */ cActor::updateType31,
    /* 32 */ kNone,
    /* 33 */ cActor::updateType33,
    /* 34 */ cActor::updateType34,
    /* 35 */ kNone,
    /* 36 */ cActor::updateType36,
    /* 37 */ cActor::updateType37,
    /* 38 */ kNone,
    /* 39 */ kNone,
    /* 40 */ cActor::updateType40,
    /* 41 */ cActor::updateType41,
    /* 42 */ cActor::updateType42,
    /* 43 */ cActor::updateType43,
    /* 44 */ cActor::updateType44,
    /* 45 */ cActor::updateType45,
    /* 46 */ cActor::updateType46,
    /* 47 */ cActor::updateEnemy,
    /* 48 */ kNone,
    /* 49 */ kNone,
    /* 50 */ cActor::updateEnemy,
    /* 51 */ cActor::updateType51,
    /* 52 */ kNone,
    /* 53 */ kNone,
    /* 54 */ cActor::updateType30,
    /* 55 */ kNone,
    /* 56 */ kNone,
    /* 57 */ kNone,
    /* 58 */ cActor::updateType58,
    /* 59 */ kNone,
    /* 60 */ cActor::updateType60,
    /* 61 */ cActor::updateType61,
    /* 62 */ kNone,
    /* 63 */ kNone,
    /* 64 */ cActor::updateType64,
    /* 65 */ kNone,
    /* 66 */ cActor::updateType66,
    /* 67 */ cActor::updateType67,
    /* 68 */ kNone,
    /* 69 */ cActor::updateType69,
    /* 70 */ cActor::updateType70,
    /* 71 */ kNone,
    /* 72 */ kNone,
    /* 73 */ cActor::updateEnemy,
    /* 74 */ cActor::updateType74,
    /* 75 */ kNone,
    /* 76 */ cActor::updateType76,
};

}  // namespace

void cActor::dispatchType(cActor* actor) {
  // Types outside the table (negative ones included) have no behaviour.
  if (actor->type < 0 || actor->type > kLastType) return;
  // The row is picked once, before the call, so a type changed by the behaviour counts from the
  // next dispatch on.
  if (Behaviour behaviour = kBehaviours[actor->type]) behaviour(actor);
}
