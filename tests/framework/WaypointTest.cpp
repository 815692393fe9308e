/*
 * Checks how waypoints are made from records of words, found by id and copied from a template.
 * Records and copies alike are reached through findById, and WaypointStatics keeps the count the
 * tests read back. Each test, and each pass of the copy cases, builds its own TestApplication, so
 * ids and counts start afresh.
 */
#include "framework/Waypoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TestApplication.h"

namespace {

ShortArray* record(std::initializer_list<int16_t> words) {
  ShortArray* r = newShortArray(static_cast<int32_t>(words.size()));
  int i = 0;
  for (int16_t w : words) (*r)[i++] = w;
  return r;
}

}  // namespace

TEST(Waypoint, RecordsAreFoundByIdFirstCreatedFirst) {
  TestApplication app;
  // The words after 55 are the id 7, then x 300 and y 40. The two 0x12.. words show that only the
  // low byte is kept: 0x1203 gives param3 = 3.
  Waypoint* first = Waypoint::createFromRecord(record({55, 7, 300, 40, 1, 2, 0x1203, 0x1204, 5}));
  // A second record with id 7 is still stored and counted, but the lookup goes on returning the
  // first.
  Waypoint* second = Waypoint::createFromRecord(record({55, 7, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Waypoint::findById(7), first);
  EXPECT_NE(second, first);
  EXPECT_EQ(Waypoint::findById(-1), nullptr);
  EXPECT_EQ(Waypoint::findById(8), nullptr);
  EXPECT_EQ(first->x, 300);
  EXPECT_EQ(first->y, 40);
  EXPECT_EQ(first->param2, 2);
  EXPECT_EQ(first->param3, 3) << "low byte of the record word";
  EXPECT_EQ(first->param4, 4);
  EXPECT_EQ(first->param5, 5);
  EXPECT_EQ(statics<WaypointStatics>().count, 2);
}

TEST(Waypoint, CopiesTakeGeneratedIdsAndTheActorsPosition) {
  struct Case {
    // Level 5 puts the copy 90 to the right of the actor, level 4 puts it 300 to the right. The
    // last case wraps: INT32_MAX + 300 comes out as INT32_MIN + 299.
    int level, actorX, x;
  } cases[] = {{5, 1000, 1090}, {4, 1000, 1300}, {4, INT32_MAX, INT32_MIN + 299}};
  for (const Case& c : cases) {
    TestApplication app;
    Waypoint* tmpl = Waypoint::createFromRecord(record({55, 3, 300, 40, 1, 2, 3, 4, 5}));
    Waypoint* copy = Waypoint::createCopy(tmpl, c.actorX, c.level);
    EXPECT_EQ(copy->id, 10000);
    EXPECT_EQ(copy->x, c.x) << "level " << c.level;
    EXPECT_EQ(copy->y, 40);
    EXPECT_EQ(copy->param5, 5);
    EXPECT_EQ(Waypoint::findById(10000), copy);
    EXPECT_EQ(Waypoint::createCopy(tmpl, 0, 1)->id, 10001);
    // The reset forgets the template as well as the copies and starts the generated ids at 10000
    // again. The template object itself can still be copied afterwards.
    Waypoint::resetTable();
    EXPECT_EQ(Waypoint::findById(3), nullptr);
    EXPECT_EQ(Waypoint::createCopy(tmpl, 0, 1)->id, 10000);
  }
}

TEST(Waypoint, FullTableKeepsWhatItHas) {
  TestApplication app;
  // The ids equal the order of creation, so the three records too many are the ones with ids from
  // kTableSize up.
  for (int i = 0; i < Waypoint::kTableSize + 3; ++i) Waypoint::createFromRecord(record({55, static_cast<int16_t>(i), 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(statics<WaypointStatics>().count, Waypoint::kTableSize);
  EXPECT_NE(Waypoint::findById(Waypoint::kTableSize - 1), nullptr);
  EXPECT_EQ(Waypoint::findById(Waypoint::kTableSize), nullptr);
}

TEST(Waypoint, ShortOrMissingRecordsMakeNoWaypoint) {
  TestApplication app;
  // The last record has 8 words, one short of the 9 needed. A null record is reported as having 0
  // words.
  for (ShortArray* r : {static_cast<ShortArray*>(nullptr), record({}), record({55, 7, 300, 40, 1, 2, 3, 4})}) {
    LogCapture log;
    EXPECT_EQ(Waypoint::createFromRecord(r), nullptr);
    std::vector<std::string> lines = log.messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Waypoint: record of " + std::to_string(r ? r->length : 0) + " words, 9 needed");
  }
  EXPECT_EQ(statics<WaypointStatics>().count, 0);
  EXPECT_EQ(Waypoint::findById(7), nullptr);
}
