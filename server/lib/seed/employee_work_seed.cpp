#include "lib/api/commission.h"
#include "lib/api/staff_stat_api.h"
#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// What the demo technician's own pages need: employees may clock their own lines on and off
// and add time quickly; clocking by the room's code is off (set the store option
// "employee_qrcode_assign" to "true" to switch it on). For 刘芳 (employee 4): an add and a
// minus item today, a card-opening commission she earned by recommending it, and a salary
// payment of this month.
void seedEmployeeWork(DemoSeed& seed) {
  using Scope = OptionStore::Scope;
  seed.option(Scope::Store, "workorder_employee_grant", "true");
  seed.option(Scope::Store, "enable_employee_quick_add_service", "true");
  seed.option(Scope::Store, "employee_qrcode_assign", "false");

  const Json her = seed.record(QStringLiteral("employee"), 4);
  const qint64 morning = DemoSeed::ms(seed.onDay(0, QTime(9, 30)));
  seed.add(QStringLiteral("addminus"), Json{{"id", 1}, {"storeId", demo::kStoreId}, {"employeeId", 4}, {"name", "全勤奖"},
                                            {"value", 50.0}, {"type", "SINGLE_STUFF_CURRENT_MONTH"}, {"cdate", morning}});
  seed.add(QStringLiteral("addminus"), Json{{"id", 2}, {"storeId", demo::kStoreId}, {"employeeId", 4}, {"name", "迟到扣款"},
                                            {"value", -35.5}, {"type", "SINGLE_STUFF_CURRENT_MONTH"}, {"cdate", morning}});
  seed.add(QStringLiteral("commission"), Json{{"id", 1}, {"storeId", demo::kStoreId}, {"money", 20.0}, {"type", "CARD"},
                                              {"cdate", morning}, {"shopName", "演示店"}, {"refer", her}});
  const QDate today = seed.onDay(0, QTime(12, 0)).date();
  seed.add(QStringLiteral("employeePayRoll"),
           Json{{"id", 1}, {"storeId", demo::kStoreId}, {"month", today.year() * 100 + today.month()},
                {"money", 300000}, {"paymentName", "现金"}, {"cdate", morning}, {"createTime", morning},
                {"employee", her}, {"employeeName", her.value("name", "")}});
}

// The demo store's finished work and goods sales carry what their schemes give, as if each
// had been booked through the checkout: every bill's service lines, every goods sale's lines
// and the finished lines of the work orders.
void seedWorkCommissions(DemoSeed& seed) {
  const WorkScope store{seed.ctx, demo::kStoreId, demo::kCloudId};
  const RecordScope scope{RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId};
  for (const char* module : {"consume", "expense"})
    for (StoredRecord r : seed.ctx.records.list(QString::fromLatin1(module), scope)) {
      stampCommissions(store, r.json);
      seed.ctx.records.replace(QString::fromLatin1(module), r.id, r.json);
    }
  for (StoredRecord order : seed.ctx.records.list(QStringLiteral("order"), scope)) {
    QSet<qint64> finished;
    for (const Json& d : order.json.value("orderDetail", Json::array()))
      if (d.is_object() && d.value("fdate", qint64(0)) > 0) finished.insert(d.value("id", qint64(0)));
    stampCommissions(store, order.json, finished);
    seed.ctx.records.replace(QStringLiteral("order"), order.id, order.json);
  }
}

}  // namespace tallora::standin
