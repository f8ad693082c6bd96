/*
 * Checks shifts, the rotations and day schedules made of them, and the texts built from their
 * times. Times are seconds counted from midnight, and the day numbers in schedules are packed
 * dates. Each record type decodes its nested lists through the type below it, so a bad shift fails
 * every record that contains it. Decoding and encoding are also checked against each other, which
 * guards key order and copies made through JSON.
 */
#include "core/entity/zelto/shift_entity.h"

#include <gtest/gtest.h>

#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

TEST(ShiftEntity, DefaultsKeyOrderAndCopyByCodec) {
  const ShiftEntity s = ShiftEntity::fromJson(json("{}"));
  EXPECT_FALSE(s.name);
  EXPECT_FALSE(s.choosed);
  EXPECT_EQ(keysOf(s.toJson()),
            (std::vector<std::string>{"name", "arriveTime", "leaveTime", "id", "choosed"}));
  EXPECT_EQ(keysOf(CircleEntity().toJson()), (std::vector<std::string>{"name", "id", "data"}));
  EXPECT_EQ(keysOf(CircleDayEntity().toJson()), (std::vector<std::string>{"idx", "shiftList"}));
  EXPECT_EQ(keysOf(ScheduleEntity().toJson()),
            (std::vector<std::string>{"employeeId", "digitalDate", "shiftList", "date", "adjust",
                                      "id"}));
  // Text and floating-point times both convert to whole seconds, 32400 being 9 × 3600, and a 1
  // counts as true.
  const ShiftEntity full =
      ShiftEntity::fromJson(json(R"({"name":"早班","arriveTime":"32400","leaveTime":64800.0,"id":3,
                                  "choosed":1})"));
  EXPECT_EQ(full.arriveTime, 32400);
  EXPECT_EQ(full.leaveTime, 64800);
  EXPECT_TRUE(full.choosed);
  // The second encoding must equal the first, so a copy made through the codec loses no field.
  EXPECT_EQ(ShiftEntity::fromJson(full.toJson()).toJson(), full.toJson());
}

TEST(ShiftEntity, PeriodTexts) {
  ShiftEntity s;
  s.name = u("早班");
  s.arriveTime = 32400;
  s.leaveTime = 64800;
  EXPECT_EQ(s.getDescription(), u("上班时间：9时00分，下班时间：18时00分"));
  // A leave time past 86400 belongs to the next day: 93600 - 86400 = 7200, which is 次日2时00分.
  s.leaveTime = 93600;
  EXPECT_EQ(s.getDescription(), u("上班时间：9时00分，下班时间：次日2时00分"));
}

// digitalDate is packed as year, month and day, so 20240301 is 1 March 2024. Only an explicit
// false in adjust gives 工作安排; a missing one reads as 调换为. An impossible date such as 20241341
// leaves the date empty but keeps the rest, and both a missing and an empty shift list mean a rest
// day.
TEST(ScheduleEntity, DayArrangementAndMark) {
  const ScheduleEntity day = ScheduleEntity::fromJson(json(R"({"digitalDate":20240301,"adjust":false,
      "shiftList":[{"arriveTime":32400,"leaveTime":43200},{"arriveTime":50400,"leaveTime":64800}]})"));
  EXPECT_EQ(day.getItem(), u("2024年03月01日，工作安排： 9时00分至12时00分，14时00分至18时00分"));

  struct Case {
    const char* json;
    const char* item;
  } cases[] = {
      {R"({"digitalDate":20240302,"adjust":false})", "2024年03月02日，工作安排： 休息日"},
      {R"({"digitalDate":20240302,"adjust":false,"shiftList":[]})", "2024年03月02日，工作安排： 休息日"},
      {R"({"digitalDate":20240302,"adjust":true})", "2024年03月02日，调换为： 休息日"},
      {R"({"digitalDate":20240302})", "2024年03月02日，调换为： 休息日"},
      {R"({"digitalDate":20241341,"adjust":false})", "，工作安排： 休息日"},
      {R"({})", "，调换为： 休息日"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScheduleEntity::fromJson(json(c.json)).getItem(), u(c.item)) << c.json;
}

TEST(CircleEntity, WorkTimeSeparatesItsPiecesAndMarksRestDays) {
  const CircleEntity c = CircleEntity::fromJson(json(R"({"name":"两班倒","id":1,"data":[
      {"idx":0,"shiftList":[{"arriveTime":32400,"leaveTime":64800}]},{"idx":1}]})"));
  // The day number is idx + 1, so idx 0 is 第1天. A day without a shift list is a rest day.
  EXPECT_EQ(CircleEntity::getWorkTime(c.data), u("第1天：9时00分至18时00分，第2天：休息日"));  // no comma after the last
  const CircleEntity emptyDay = CircleEntity::fromJson(json(R"({"data":[{"idx":2,"shiftList":[]}]})"));
  // An empty list is not the same as a missing one here: nothing follows the colon, while a
  // schedule would say 休息日.
  EXPECT_EQ(CircleEntity::getWorkTime(emptyDay.data), u("第3天："));
  EXPECT_EQ(CircleEntity::getWorkTime(std::nullopt), QString());
}

// A null shift is neither skipped nor replaced by an empty one, since a day with a shift missing
// would look complete.
TEST(CircleEntity, ANullPeriodFailsTheWholeDay) {
  EXPECT_THROW(ScheduleEntity::fromJson(json(R"({"shiftList":[null]})")), JsonTypeError);
  EXPECT_THROW(CircleDayEntity::fromJson(json(R"({"shiftList":{}})")), JsonTypeError);
  // Inside a rotation the failing day fails the rotation's list, and so the rotation.
  EXPECT_THROW(CircleEntity::fromJson(json(R"({"data":[{"shiftList":[null]}]})")), JsonTypeError);
}

// Null and missing keys both give 0, an empty text or an empty list, so code can read these fields
// without checking, and none of them is written as null. The same holds in the nested pairs, where
// a missing end is 0.
TEST(CirlcleOrderEntity, FieldsAreNeverNull) {
  const CirlcleOrderEntity o =
      CirlcleOrderEntity::fromJson(json(R"({"time":null,"name":null,"circleDatePairs":null})"));
  EXPECT_EQ(o.time, 0);
  EXPECT_EQ(o.order, 0);
  EXPECT_EQ(o.name, QString());
  EXPECT_TRUE(o.circleDatePairs.isEmpty());
  EXPECT_EQ(dumpJson(CirlcleOrderEntity().toJson()),
            R"({"time":0,"order":0,"name":"","circleDatePairs":[]})");
  const auto p = CirlcleOrderEntity::fromJson(json(R"({"circleDatePairs":[{"start":"5"}]})"));
  ASSERT_EQ(p.circleDatePairs.size(), 1);
  EXPECT_EQ(p.circleDatePairs[0].start, 5);
  EXPECT_EQ(p.circleDatePairs[0].end, 0);
}
