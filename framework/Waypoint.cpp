/*
 * Creates waypoints from level records or from other waypoints and enters both kinds in one shared
 * table, which is searched by id. `clinit` must have made the table before a lookup or a reset.
 */
#include "framework/Waypoint.h"

#include "runtime/JavaInt.h"
#include "runtime/Log.h"

void WaypointStatics::clinit() {
  table = newObjectArray(Waypoint::kClassIndex, Waypoint::kTableSize);
  nextId = Waypoint::kFirstGeneratedId;
}

Waypoint* Waypoint::append(Waypoint* point) {
  WaypointStatics& s = statics<WaypointStatics>();
  if (!point || !s.table) return point;
  // A point that finds the table full is still returned to the caller, but `findById` will not see
  // it.
  if (s.count >= kTableSize) {
    logLine("Waypoint: table full, waypoint %d not kept", point->id);
    return point;
  }
  (*s.table)[s.count++] = point;
  return point;
}

Waypoint* Waypoint::createFromRecord(ShortArray* record) {
  // Level records are outside data: a short one holds no waypoint.
  if (!record || record->length < kRecordWords) {
    logLine("Waypoint: record of %d words, %d needed", record ? record->length : 0, kRecordWords);
    return nullptr;
  }
  Waypoint* point = newObject<Waypoint>();
  if (!point) return nullptr;
  point->id = (*record)[1];
  point->x = (*record)[2];
  point->y = (*record)[3];
  point->param1 = (*record)[4];
  point->param2 = (*record)[5];
  // The cast keeps the low 8 bits, so a record word of 200 becomes -56.
  point->param3 = static_cast<int8_t>((*record)[6]);
  point->param4 = static_cast<int8_t>((*record)[7]);
  point->param5 = (*record)[8];
  return append(point);
}

Waypoint* Waypoint::createCopy(Waypoint* tmpl, int actorX, int level) {
  Waypoint* point = newObject<Waypoint>();
  if (!point) return nullptr;
  WaypointStatics& s = statics<WaypointStatics>();
  point->id = s.nextId++;
  // A template x of 100 and an actor at 500 give 600, or 390 in level 5.
  point->x = java::isub(java::iadd(tmpl->x, actorX), level == kShiftedLevel ? kLevelShift : 0);
  point->y = tmpl->y;
  point->param1 = tmpl->param1, point->param2 = tmpl->param2;
  point->param3 = tmpl->param3, point->param4 = tmpl->param4;
  point->param5 = tmpl->param5;
  return append(point);
}

// Searches in order of creation, so the earliest of several points with one id wins.
Waypoint* Waypoint::findById(int id) {
  if (id < 0) return nullptr;
  WaypointStatics& s = statics<WaypointStatics>();
  for (int i = 0; i < s.count; ++i) {
    auto* point = static_cast<Waypoint*>((*s.table)[i]);
    if (point->id == id) return point;
  }
  return nullptr;
}

void Waypoint::resetTable() {
  WaypointStatics& s = statics<WaypointStatics>();
  // Clearing the cells also drops the table's references to the old points.
  for (int i = 0; i < kTableSize; ++i) (*s.table)[i] = nullptr;
  s.count = 0;
  s.nextId = kFirstGeneratedId;
}
