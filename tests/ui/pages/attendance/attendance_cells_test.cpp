// The attendance lists' grid cells: for each list, a record's columns as "title=text" in the
// grid's order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/attendance/attendance_cells.h"

using namespace tallora;
using namespace tallora::test;

TEST(AttendanceCells, ShiftsRotationsAndScheduleDays) {
  ShiftEntity late;
  late.name = u("早班");
  // The times count seconds from midnight: 32400 is 9 hours, and 93600 is 26 hours, one day of
  // 86400 plus 7200. A leave time past 86400 has to read as the next day, here 次日2时00分.
  late.arriveTime = 32400;
  late.leaveTime = 93600;
  // The second day has no shiftList and must still take its place in the text, as 休息日. idx counts
  // from 0 while the cell counts from 1, so idx 0 reads 第1天.
  const CircleEntity rotation = CircleEntity::fromJson(json(R"({"name":"两班倒","id":1,"data":[
      {"idx":0,"shiftList":[{"arriveTime":32400,"leaveTime":64800}]},{"idx":1}]})"));
  // digitalDate holds the date as digits, so 20240301 reads 2024年03月01日. adjust picks the wording
  // of the arrangement: false gives 工作安排, true gives 调换为.
  const ScheduleEntity day = ScheduleEntity::fromJson(json(R"({"digitalDate":20240301,"adjust":false,
      "shiftList":[{"arriveTime":32400,"leaveTime":43200},{"arriveTime":50400,"leaveTime":64800}]})"));
  struct Case {
    const char* what;
    QStringList shown;
    QStringList cells;
  } cases[] = {
      {"a shift past midnight", shownCells(attendance_cells::shifts(), late),
       utf8List({"时间段名称=早班", "上班时间=9时00分", "下班时间=次日2时00分"})},
      {"an empty shift", shownCells(attendance_cells::shifts(), ShiftEntity()),
       utf8List({"时间段名称=", "上班时间=0时00分", "下班时间=0时00分"})},
      {"a rotation of two days", shownCells(attendance_cells::rotations(), rotation),
       utf8List({"班次设置=两班倒", "循环周期（天）=2天", "循环周期内每天上班时间=第1天：9时00分至18时00分，第2天：休息日"})},
      {"a rotation without days", shownCells(attendance_cells::rotations(), CircleEntity()),
       utf8List({"班次设置=", "循环周期（天）=0天", "循环周期内每天上班时间="})},
      {"a working day", shownCells(attendance_cells::scheduleDays(), day),
       utf8List({"自然日=2024年03月01日", "工作安排=工作安排： 9时00分至12时00分，14时00分至18时00分"})},
      {"a day changed to rest", shownCells(attendance_cells::scheduleDays(), ScheduleEntity::fromJson(json(R"({"digitalDate":20240302,"adjust":true})"))),
       utf8List({"自然日=2024年03月02日", "工作安排=调换为： 休息日"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.shown, k.cells);
  }
}

TEST(AttendanceCells, EmployeeRotationsNameTheirRotationOrUnset) {
  FakeRecordContext session;
  CircleEntity c;
  c.id = 8;
  c.name = u("两班倒");
  // The employee record holds only the rotation's id, so the name in the cell comes from this
  // list: circleId 8 finds the rotation with id 8.
  session.circleList = {c};
  session.install();
  EmployeeItemEntity e;
  e.sn = u("07");
  e.name = u("刘芳");
  EXPECT_EQ(shownCells(attendance_cells::employeeRotations(), e), utf8List({"员工=07号刘芳", "班次=未设置", "开始时间=未设置"}));
  e.circleId = 8;
  e.circleDate = at(2024, 3, 15);
  EXPECT_EQ(shownCells(attendance_cells::employeeRotations(), e),
            utf8List({"员工=07号刘芳", "班次=两班倒", "开始时间=2024年03月15日"}));
}

TEST(AttendanceCells, OvertimesShowTheirMinutes) {
  auto a = WorkAddtimeEntity::fromJson(json(R"({"remark":"赶工","employeeName":"李四"})"));
  a.startDate = at(2024, 3, 15, 18);
  a.endDate = at(2024, 3, 15, 21, 30);
  EXPECT_EQ(shownCells(attendance_cells::overtimes(), a),
            utf8List({"员工=李四", "开始时间=2024年03月15日 18:00", "结束时间=2024年03月15日 21:30", "备注=赶工"}));
  // Unset times leave their cells blank here, unlike the log's time, where an unset stamp reads as
  // a date in 1970.
  EXPECT_EQ(shownCells(attendance_cells::overtimes(), WorkAddtimeEntity()),
            utf8List({"员工=", "开始时间=", "结束时间=", "备注="}));
}

// The number shown is the span from start to end, cut to whole units: 150 minutes read 2小时, and 11
// hours counted in days read 0天. The unit follows duration, so 2700 gives minutes, 9000 hours and
// 86400 days, except that a span of exactly two or three days reads in days even with a duration
// of 7200 or 3600. Leaves shown in days drop the time of day from both dates.
TEST(AttendanceCells, LeavesTakeTheirUnitFromTheServersLength) {
  struct Case {
    qint64 start, end, duration;
    QStringList cells;
  } cases[] = {
      {at(2024, 3, 15, 9), at(2024, 3, 15, 11, 30), 9000,
       utf8List({"员工=李四", "开始时间=2024年03月15日 09:00", "结束时间=2024年03月15日 11:30", "实际请假时长=2小时",
                 "类型=事假", "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
      {at(2024, 3, 15, 9), at(2024, 3, 15, 9, 45), 2700,
       utf8List({"员工=李四", "开始时间=2024年03月15日 09:00", "结束时间=2024年03月15日 09:45", "实际请假时长=45分钟",
                 "类型=事假", "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
      {at(2024, 3, 15), at(2024, 3, 18), 3600,
       utf8List({"员工=李四", "开始时间=2024年03月15日", "结束时间=2024年03月18日", "实际请假时长=3天", "类型=事假",
                 "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
      {at(2024, 3, 15, 9), at(2024, 3, 15, 20), 86400,
       utf8List({"员工=李四", "开始时间=2024年03月15日", "结束时间=2024年03月15日", "实际请假时长=0天", "类型=事假",
                 "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
      {at(2024, 3, 15, 9), at(2024, 3, 17, 9), 7200,
       utf8List({"员工=李四", "开始时间=2024年03月15日", "结束时间=2024年03月17日", "实际请假时长=2天", "类型=事假",
                 "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
      {at(2024, 3, 15, 9), at(2024, 3, 16, 15), 7200,
       utf8List({"员工=李四", "开始时间=2024年03月15日 09:00", "结束时间=2024年03月16日 15:00", "实际请假时长=30小时",
                 "类型=事假", "备注=病", "操作员=店长", "申请时间=2024年03月14日 08:00:00"})},
  };
  for (const Case& c : cases) {
    LeaveEntity l;
    l.employeeName = u("李四");
    l.startDate = c.start;
    l.endDate = c.end;
    l.duration = c.duration;
    l.reason = u("事假");
    l.remark = u("病");
    l.opName = u("店长");
    l.cdate = at(2024, 3, 14, 8);
    EXPECT_EQ(shownCells(attendance_cells::leaves(), l), c.cells) << c.duration;
  }
}

TEST(AttendanceCells, TheLogNamesItsEmployeeAndTheDefaultAction) {
  FakeRecordContext session;
  session.install();
  // Without an action the module column falls back to 修改工作时段. The missing cdate counts as stamp 0,
  // midnight UTC on 1 January 1970, which is 08:00 at UTC+8.
  auto log = AttendanceLogEntity::fromJson(json(R"({"employeeId":4,"opName":"店长"})"));
  EXPECT_EQ(shownCells(attendance_cells::attendanceLog(), log),
            utf8List({"员工=", "修改模块=修改工作时段", "修改内容=", "备注=", "操作员=店长", "修改时间=1970年01月01日 08:00:00"}));
  // The same log object now shows a name, so the employee is looked up by id when the cells are
  // built, not when the record is parsed. Until id 4 is known the cell stays empty.
  session.employeeNames.insert(4, u("8号，李四"));
  log.action = u("班次");
  log.data = u("早班");
  log.remark = u("调班");
  log.cdate = at(2024, 3, 15, 9, 30);
  EXPECT_EQ(shownCells(attendance_cells::attendanceLog(), log),
            utf8List({"员工=8号，李四", "修改模块=班次", "修改内容=早班", "备注=调班", "操作员=店长",
                      "修改时间=2024年03月15日 09:30:00"}));
}
