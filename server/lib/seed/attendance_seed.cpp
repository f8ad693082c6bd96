#include <tuple>

#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// Three work shifts (早班 09:00–17:00, 晚班 14:00–22:00, 夜班 22:00–06:00, times in seconds of
// the day) and two rotations of them (早晚轮换, 全早班), which the shift and rotation pickers
// list, with 刘芳 and 陈静 on them; the attendance rules, leave of this month, today's overtime
// and the attendance log.
void seedAttendance(DemoSeed& seed) {
  const Json early{{"id", 1}, {"storeId", demo::kStoreId}, {"name", "早班"}, {"arriveTime", 9 * 3600},
                   {"leaveTime", 17 * 3600}, {"item", "早班"}, {"description", "09:00至17:00"}};
  const Json late{{"id", 2}, {"storeId", demo::kStoreId}, {"name", "晚班"}, {"arriveTime", 14 * 3600},
                  {"leaveTime", 22 * 3600}, {"item", "晚班"}, {"description", "14:00至22:00"}};
  seed.add(QStringLiteral("shift"), early);
  seed.add(QStringLiteral("shift"), late);
  // A night segment: its end on the next day carries 86400 more.
  seed.add(QStringLiteral("shift"), Json{{"id", 3}, {"storeId", demo::kStoreId}, {"name", "夜班"}, {"arriveTime", 22 * 3600},
                                         {"leaveTime", 30 * 3600}, {"item", "夜班"}, {"description", "22:00至次日06:00"}});
  seed.add(QStringLiteral("circle"),
           Json{{"id", 1}, {"storeId", demo::kStoreId}, {"name", "早晚轮换"}, {"item", "早晚轮换"},
                {"data", Json::array({Json{{"idx", 0}, {"shiftList", Json::array({early})}},
                                      Json{{"idx", 1}, {"shiftList", Json::array({late})}}})}});
  seed.add(QStringLiteral("circle"),
           Json{{"id", 2}, {"storeId", demo::kStoreId}, {"name", "全早班"}, {"item", "全早班"},
                {"data", Json::array({Json{{"idx", 0}, {"shiftList", Json::array({early})}}})}});

  // 刘芳 on 早晚轮换 and 陈静 on 全早班, both from the 1st of this month.
  const QDateTime monthStart = seed.onDay(0, QTime(0, 0)).addDays(1 - seed.made.date().day());
  for (const auto& [employeeId, circleId, circleName] :
       {std::tuple{4, 1, "早晚轮换"}, std::tuple{5, 2, "全早班"}}) {
    Json e = seed.record(QStringLiteral("employee"), employeeId);
    e["circleId"] = circleId;
    e["circleName"] = circleName;
    e["circleDate"] = DemoSeed::ms(monthStart);
    seed.ctx.records.replace(QStringLiteral("employee"), employeeId, e);
  }

  // The rules: late arrival after 5 and 15 minutes, the two built-in leave types and 年假.
  seed.add(QStringLiteral("attendanceopt"),
           Json{{"storeId", demo::kStoreId},
                {"late", Json{{"300", 2}, {"900", 5}}},
                {"retreat", Json{{"600", 2}}},
                {"absenteeism", Json{{"14400", 10}}},
                {"leaves", Json::object()},
                {"extra", Json{{"7200", 3}}},
                {"leaveReason", Json{{"事假", "请假"}, {"因公外出", "公出"}, {"年假", "休假"}}},
                {"lateCompletion", 7200},
                {"retreatCompletion", 7200},
                {"retreatExtra", 1800},
                {"pointExchange", 10.0},
                {"fullAward", 20},
                {"pointEnabled", false}});

  // Leave this month: a day of 年假 for 陈静, two hours of 事假 for 刘芳.
  const QDateTime& first = monthStart;
  const auto leave = [&](qint64 employeeId, const char* name, const QDateTime& start, qint64 minutes,
                         const char* reason, const char* type) {
    seed.add(QStringLiteral("leave"),
             Json{{"storeId", demo::kStoreId}, {"employeeId", employeeId}, {"employeeName", name},
                  {"startDate", DemoSeed::ms(start)}, {"endDate", DemoSeed::ms(start.addSecs(minutes * 60))},
                  {"duration", minutes * 60}, {"reason", reason}, {"type", type}, {"remark", ""},
                  {"opId", 2}, {"opName", "李店长"}, {"cdate", DemoSeed::ms(start.addDays(-1))}});
  };
  leave(5, "陈静", first, 1440, "年假", "VOCATION");
  leave(4, "刘芳", first.addDays(2).addSecs(10 * 3600), 120, "事假", "LEAVE");

  // Overtime today, and one of an employee who has left since.
  const auto overtime = [&](qint64 employeeId, const char* name, int fromHour, int toHour, const char* remark) {
    seed.add(QStringLiteral("addWork"),
             Json{{"storeId", demo::kStoreId}, {"employeeId", employeeId}, {"employeeName", name},
                  {"startDate", DemoSeed::ms(seed.planned(0, QTime(fromHour, 0)))},
                  {"endDate", DemoSeed::ms(seed.planned(0, QTime(toHour, 0)))},
                  {"duration", (toHour - fromHour) * 3600}, {"remark", remark}, {"opId", 2}, {"opName", "李店长"},
                  {"cdate", DemoSeed::ms(seed.onDay(0, QTime(9, 0)))}});
  };
  overtime(4, "刘芳", 19, 21, "月底盘点");
  overtime(99, "周离职", 19, 22, "");

  // The log: a change of working times (written without its part) and a switch with no text.
  seed.add(QStringLiteral("attendancelog"),
           Json{{"storeId", demo::kStoreId}, {"opId", 2}, {"opName", "李店长"}, {"employeeId", 4},
                {"data", "早班 9时00分至17时00分 改为 晚班 14时00分至22时00分"}, {"remark", ""},
                {"cdate", DemoSeed::ms(seed.onDay(0, QTime(9, 30)))}});
  seed.add(QStringLiteral("attendancelog"),
           Json{{"storeId", demo::kStoreId}, {"opId", 1}, {"opName", "王老板"}, {"action", "考勤设置"},
                {"employeeId", 0}, {"data", ""}, {"remark", ""}, {"cdate", DemoSeed::ms(seed.onDay(0, QTime(9, 0)))}});
}

// Three income and expense items: 商品销售收入 and 其他收入 (income), 水电费 (expense).
void seedBalanceItems(DemoSeed& seed) {
  const auto item = [&](qint64 id, const char* name, const char* type) {
    seed.add(QStringLiteral("balanceitem"), Json{{"id", id}, {"storeId", demo::kStoreId}, {"name", name},
                                                 {"item", name}, {"remark", ""}, {"money", 0.0}, {"type", type}});
  };
  item(1, "商品销售收入", "RECEIPT");
  item(2, "其他收入", "RECEIPT");
  item(3, "水电费", "EXPENSE");
}

}  // namespace tallora::standin
