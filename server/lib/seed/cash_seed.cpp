#include <algorithm>

#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// A moment of today before the file is made (a test's own entries come after the seeded
// ones): `time`, or `minutesBack` before the file when that is later in the day.
qint64 cashToday(const DemoSeed& seed, QTime time, int minutesBack) {
  const QDateTime at = seed.onDay(0, time);
  if (at < seed.made) return DemoSeed::ms(at);
  return DemoSeed::ms(std::max(seed.made.addSecs(-60 * minutesBack), seed.onDay(0, QTime(0, 0))));
}

// The ledger's entries of today (ids 9900–9902): two sales incomes, by cash and WeChat, and
// the month's electricity; and last month's salary advances (9906, 9907) and add/minus
// items (9910, 9911), so that a month back is not empty either.
void seedCashHistory(DemoSeed& seed) {
  const Json boss = seed.record(QStringLiteral("employee"), 1);
  const auto entry = [&](qint64 id, qint64 itemId, double money, qint64 paymentId, const char* remark, qint64 at) {
    seed.add(QStringLiteral("balance"),
             Json{{"id", id}, {"storeId", demo::kStoreId}, {"balanceItem", seed.record(QStringLiteral("balanceitem"), itemId)},
                  {"money", money}, {"paymentId", paymentId}, {"remark", remark}, {"operator", boss},
                  {"cdate", at}, {"mdate", at}});
  };
  entry(9900, 1, 260.0, -1, "门店零售", cashToday(seed, QTime(9, 20), 30));
  entry(9901, 1, 120.0, -5, "", cashToday(seed, QTime(13, 40), 20));
  entry(9902, 3, 185.5, -1, "本月电费", cashToday(seed, QTime(10, 15), 25));

  const QDate lastMonth = seed.made.date().addDays(1 - seed.made.date().day()).addMonths(-1);
  const qint64 then = DemoSeed::ms(QDateTime(lastMonth.addDays(14), QTime(10, 0)));
  const qint64 month = lastMonth.year() * 100 + lastMonth.month();
  const auto loan = [&](qint64 id, qint64 employeeId, double money, qint64 paymentId, const char* remark) {
    seed.add(QStringLiteral("loan"), Json{{"id", id},
                                          {"storeId", demo::kStoreId},
                                          {"employee", seed.record(QStringLiteral("employee"), employeeId)},
                                          {"month", month},
                                          {"money", money},
                                          {"paymentId", paymentId},
                                          {"remark", remark},
                                          {"vs", "VALID"},
                                          {"cdate", then}});
  };
  loan(9906, 4, 400.0, -1, "");
  loan(9907, 6, 600.0, -5, "家中急用");

  seed.add(QStringLiteral("addminus"), Json{{"id", 9910}, {"storeId", demo::kStoreId}, {"employeeId", 0},
                                            {"name", "店庆加班补贴"}, {"value", 100.0}, {"remark", "全店"},
                                            {"type", "ALL_STUFF_CURRENT_MONTH"}, {"cdate", then}, {"udate", then}});
  seed.add(QStringLiteral("addminus"), Json{{"id", 9911}, {"storeId", demo::kStoreId}, {"employeeId", 6},
                                            {"name", "服务投诉扣款"}, {"value", -50.0}, {"remark", ""},
                                            {"type", "SINGLE_STUFF_CURRENT_MONTH"}, {"cdate", then}, {"udate", then}});
}

}  // namespace

// 张收银 (employee 3) on duty with 250 in the till, and two salary advances of this month:
// 500 to 刘芳 in cash and 300 to 陈静 by 美团团购; and the history of seedCashHistory. Needs the
// employees, the payment types and the income and expense items.
void seedCash(DemoSeed& seed) {
  Json cashier = seed.record(QStringLiteral("employee"), 3);
  cashier["cash"] = 250.0;
  seed.ctx.records.replace(QStringLiteral("employee"), 3, cashier);
  const qint64 month = seed.made.date().year() * 100 + seed.made.date().month();
  const auto loan = [&](qint64 employeeId, double money, qint64 paymentId, const char* remark, int hour) {
    seed.add(QStringLiteral("loan"), Json{{"storeId", demo::kStoreId},
                                          {"employee", seed.record(QStringLiteral("employee"), employeeId)},
                                          {"month", month},
                                          {"money", money},
                                          {"paymentId", paymentId},
                                          {"remark", remark},
                                          {"vs", "VALID"},
                                          {"cdate", DemoSeed::ms(seed.onDay(0, QTime(hour, 0)))}});
  };
  loan(4, 500.0, -1, "", 10);
  loan(5, 300.0, 1, "房租周转", 11);
  seedCashHistory(seed);
}

}  // namespace tallora::standin
