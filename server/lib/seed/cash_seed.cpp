#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// 张收银 (employee 3) on duty with 250 in the till, and two salary advances of this month:
// 500 to 刘芳 in cash and 300 to 陈静 by 美团团购. Needs the employees and the payment types.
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
}

}  // namespace tallora::standin
