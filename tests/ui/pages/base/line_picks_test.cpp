// What the line pages pick that is no widget: a room with its bed, and the ticked rows of a
// check-box list.

#include <gtest/gtest.h>

#include "core/entity/json.h"
#include "ui/pages/base/line_picks.h"

using namespace tallora;
using namespace tallora::line_picks;

namespace {

// With only the id set, `linePicksRoom(0)` still fills the optional it is put in, so the table can
// tell a room without an id from no room at all.
RoomEntity linePicksRoom(qint64 id) {
  RoomEntity r;
  r.id = id;
  return r;
}

WorkBedEntity linePicksBed(qint64 id) {
  WorkBedEntity b;
  b.id = id;
  return b;
}

}  // namespace

TEST(LinePicks, AnotherRoomDropsTheBed) {
  // `room` is the place before the call and `chosen` what is handed to it. `dropped` serves twice:
  // as the expected return value and, together with `withBed`, as the expected state of the bed.
  struct Case {
    const char* what;
    std::optional<qint64> room, chosen;
    bool withBed, dropped;
  };
  const Case cases[] = {
      {"the same room keeps its bed", 1, 1, true, false},
      {"another room drops it", 1, 2, true, true},
      {"no room drops it", 1, std::nullopt, true, true},
      {"a room after none drops a bed chosen without one", std::nullopt, 2, true, true},
      {"none after none keeps it", std::nullopt, std::nullopt, true, false},
      {"another room without a bed drops nothing", 1, 2, false, false},
      // A room without an id reads as none, as the bed picker's rooms do.
      {"a room without an id is none", std::nullopt, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new place for each case, so no bed or room carries over from the case before.
    RoomAndBed place;
    if (c.room) place.room = linePicksRoom(*c.room);
    if (c.withBed) place.bed = linePicksBed(11);
    const std::optional<RoomEntity> chosen =
        c.chosen ? std::optional<RoomEntity>(linePicksRoom(*c.chosen)) : std::nullopt;
    // The result tells whether a bed went, not whether the room changed: going from 1 to 2 without
    // a bed expects false.
    EXPECT_EQ(place.setRoom(chosen), c.dropped);
    // The choice is stored even where it reads as none: id 0 leaves a room set, though the bed
    // stays.
    EXPECT_EQ(place.room.has_value(), c.chosen.has_value());
    EXPECT_EQ(place.bed.has_value(), c.withBed && !c.dropped);
  }
}

TEST(LinePicks, TickedRowsInListOrder) {
  QList<ObjectItemEntity> rows{ObjectItemEntity(1, QStringLiteral("足疗"), QStringLiteral("zl")),
                               ObjectItemEntity(2, QStringLiteral("推拿"), QStringLiteral("tn")),
                               ObjectItemEntity(3, QStringLiteral("修脚"), QStringLiteral("xj")),
                               ObjectItemEntity(std::nullopt, QStringLiteral("刮痧"))};
  rows[0].entity = true;
  rows[1].entity = false;
  rows[2].entity = Json(true);  // a row read from JSON ticks the same
  rows[3].entity = true;
  EXPECT_EQ(tickedTexts(rows), (QStringList{QStringLiteral("足疗"), QStringLiteral("修脚"), QStringLiteral("刮痧")}));
  // The flag picks each row's second text. The last row has none and yields an empty string, so
  // the result stays aligned with `tickedIds`.
  EXPECT_EQ(tickedTexts(rows, true), (QStringList{QStringLiteral("zl"), QStringLiteral("xj"), QString()}));
  // A ticked row without an id is not skipped but reported as 0.
  EXPECT_EQ(tickedIds(rows), (QList<qint64>{1, 3, 0}));
  EXPECT_EQ(tickedRows(rows).size(), 3);

  // Only a boolean payload ticks a row. The number 1 is not converted, so row 1 leaves the result.
  rows[0].entity = qint64(1);  // a payload that is no tick
  EXPECT_EQ(tickedIds(rows), (QList<qint64>{3, 0}));
  // Overwrites whatever payload a row holds, the number on the first and the false on the second
  // alike.
  tickAll(rows);
  EXPECT_EQ(tickedIds(rows), (QList<qint64>{1, 2, 3, 0}));
}

TEST(LinePicks, ACountAndAnAssignTypeAreNeeded) {
  struct Case {
    double count;
    std::optional<AssignType> assign;
    const char* refused;  // none: saved
  };
  const Case cases[] = {{1, AssignType::APPOINT, nullptr},          {0.5, AssignType::QUEUE, nullptr},
                        {0, AssignType::APPOINT, "请选择服务次数"}, {-1, AssignType::APPOINT, "请选择服务次数"},
                        {0, std::nullopt, "请选择服务次数"},  // the count is said first
                        {2, std::nullopt, "请选择排钟方式"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // An accepted case has no refusal, and both sides then become the empty string. The 0.5 case
    // shows that the count must be above zero, not at least one.
    EXPECT_EQ(countAndAssignRefusal(c.count, c.assign).value_or(QString()),
              QString::fromUtf8(c.refused ? c.refused : ""));
  }
}
