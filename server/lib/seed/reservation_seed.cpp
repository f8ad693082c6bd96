#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void reservation(DemoSeed& seed, qint64 id, const char* name, const char* tel, const char* state, QTime at,
                 qint64 employeeId, qint64 serviceId) {
  const Json employee = seed.record(QStringLiteral("employee"), employeeId);
  const Json service = seed.record(QStringLiteral("service"), serviceId);
  seed.add(QStringLiteral("reservation"), Json{{"id", id},
                                               {"storeId", demo::kStoreId},
                                               {"name", name},
                                               {"tel", tel},
                                               {"remark", ""},
                                               {"serviceId", serviceId},
                                               {"sname", service.value("name", "")},
                                               {"employeeId", employeeId},
                                               {"ename", employee.value("name", "")},
                                               {"cdate", DemoSeed::ms(seed.onDay(-1, QTime(18, 0)))},
                                               {"vdate", DemoSeed::ms(seed.onDay(0, at))},
                                               {"customerCount", 1},
                                               {"rs", "TEL"},
                                               {"state", state}});
}

}  // namespace

// Two reservations for the day the data is made: a new one at 15:00 and a handled one at
// 17:30. Needs the employees and services.
void seedReservations(DemoSeed& seed) {
  reservation(seed, 1, "马先生", "13600136001", "NEW", QTime(15, 0), 4, 1);
  reservation(seed, 2, "林女士", "13600136002", "HANDLED", QTime(17, 30), 5, 2);
}

}  // namespace tallora::standin
