#pragma once
// What the actor routines read alike: the level's player, a parameter that an actor may not
// have, and walks over the actor list and the draw list (null slots skipped).

#include <vector>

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

// Called by whatever changes the draw list, so that the slots found by type are found again.
void drawListChanged();

// The draw-list slots that hold actors of `type`, in the list's order, found once per draw list.
// Slot numbers rather than actors: a compacting collection moves the actors, not the slots.
const std::vector<int>& drawnSlotsOfType(int type);

// forEachDrawn over the actors of one type: for a routine that each actor of a common type runs
// every frame looking for a rare one, which would otherwise walk the whole list per actor.
template <class Visit>
void forEachDrawnOfType(int type, Visit visit) {
  const cGameActorStatics& g = statics<cGameActorStatics>();
  for (int slot : drawnSlotsOfType(type))
    if (slot < g.drawCount)
      if (auto* a = static_cast<cActor*>((*g.drawList)[slot])) visit(a);
}

}  // namespace actorlists
