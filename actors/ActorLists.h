#pragma once
// What the actor routines read alike: the level's player, a parameter that an actor may not
// have, and walks over the actor list and the draw list (null slots skipped).

#include "actors/cActor.h"
#include "game/cGameActorStatics.h"

namespace actorlists {

inline cActor* player() { return statics<cGameActorStatics>().player; }

// params[i], or `missing` when the actor has no such parameter.
inline int param(const cActor* a, int i, int missing = 0) {
  return a->params && i >= 0 && i < a->params->length ? (*a->params)[i] : missing;
}

template <class Visit>
void forEachIn(ObjectArray* list, int count, Visit visit) {
  for (int i = 0; list && i < count && i < list->length; ++i)
    if (auto* a = static_cast<cActor*>((*list)[i])) visit(a);
}

template <class Visit>
void forEachListed(Visit visit) {
  const cGameActorStatics& g = statics<cGameActorStatics>();
  forEachIn(g.actors, g.actorCount, visit);
}

template <class Visit>
void forEachDrawn(Visit visit) {
  const cGameActorStatics& g = statics<cGameActorStatics>();
  forEachIn(g.drawList, g.drawCount, visit);
}

}  // namespace actorlists
