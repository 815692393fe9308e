#pragma once
// Path points of moving actors, kept in one class-wide table for a level and found by id. Level
// waypoints carry the ids of their records; copies made for an actor get ids from 10000 up.

#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Object.h"
#include "runtime/StaticClass.h"

class Waypoint;

struct WaypointStatics {
  static constexpr uint16_t kClassIndex = classIndexOf("Waypoint");

  int16_t count;
  ObjectArray* table;
  int16_t nextId;

  void roots(RootTable& t) { t.add(table); }
  void clinit();
};

class Waypoint : public Object {
 public:
  static constexpr uint16_t kClassIndex = classIndexOf("Waypoint");
  static constexpr int kTableSize = 400;
  static constexpr int16_t kFirstGeneratedId = 10000;
  // Copies in this level sit 210 pixels left of their template's offset.
  static constexpr int kShiftedLevel = 5;
  static constexpr int kLevelShift = 210;

  Waypoint() : Object(kClassIndex) {}

  static constexpr int kRecordWords = 9;

  // From a level record of type 55: words 1-8 are id, x, y and the five parameters. Null, after
  // a log line, for a record shorter than that.
  static Waypoint* createFromRecord(ShortArray* record);
  // A copy of `tmpl` moved by the actor's whole-pixel x, under a fresh id.
  static Waypoint* createCopy(Waypoint* tmpl, int actorX, int level);
  static Waypoint* findById(int id);
  // The level reset: an empty table and generated ids from 10000 again.
  static void resetTable();

  int32_t x = 0;
  int32_t y = 0;
  int16_t id = 0;
  int16_t param1 = 0, param2 = 0;
  int8_t param3 = 0, param4 = 0;
  int16_t param5 = 0;
  int16_t state1 = 0, state2 = 0;

 private:
  static Waypoint* append(Waypoint* point);
};
