#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// The store's logs of today (ids 9500–9599): two management entries (a service created, an
// employee changed without a text), two work-order entries of order 1, a turn-queue change
// (刘芳 clocks on, 陈静 suspended after it) and two reservation changes (one from an
// unnamed device). The option that marks services as main or minor items is not seeded: the
// option tests count the store's options.
void seedWorkLogs(DemoSeed& seed) {
  const auto at = [&](int hour, int minute) { return DemoSeed::ms(seed.onDay(0, QTime(hour, minute))); };
  const Json manager{{"id", 2}, {"name", "李店长"}};
  seed.add(QStringLiteral("actionlog"), Json{{"id", 9501}, {"storeId", demo::kStoreId}, {"opId", 2},
                                             {"opName", "李店长"}, {"action", "ServiceEnum"}, {"type", 0},
                                             {"info", "新增服务项目：足疗\n价格：98元"}, {"cdate", at(9, 10)}});
  seed.add(QStringLiteral("actionlog"), Json{{"id", 9502}, {"storeId", demo::kStoreId}, {"opId", 2},
                                             {"opName", "李店长"}, {"action", "EmployeeEnum"}, {"type", 1},
                                             {"info", ""}, {"cdate", at(9, 40)}});
  seed.add(QStringLiteral("workorderlog"), Json{{"id", 9511}, {"storeId", demo::kStoreId}, {"action", "create"},
                                                {"refId", 1}, {"content", "房间：101\n技师：刘芳"},
                                                {"op", manager}, {"cdate", at(10, 0)}});
  seed.add(QStringLiteral("workorderlog"), Json{{"id", 9512}, {"storeId", demo::kStoreId}, {"action", "up_assign"},
                                                {"refId", 1}, {"content", "刘芳上钟：足疗"}, {"op", manager},
                                                {"cdate", at(10, 2)}});
  const Json before = Json::array({Json{{"sn", "08"}, {"name", "刘芳"}, {"turnCount", 2}},
                                   Json{{"sn", "09"}, {"name", "陈静"}, {"turnCount", 1}}});
  const Json after = Json::array({Json{{"sn", "09"}, {"name", "陈静"}, {"turnCount", 1}, {"leaved", true}},
                                  Json{{"sn", "08"}, {"name", "刘芳"}, {"turnCount", 3}}});
  seed.add(QStringLiteral("queuelog"), Json{{"id", 9521}, {"storeId", demo::kStoreId}, {"type", "CLOCK"},
                                            {"description", "刘芳上钟"}, {"last_queue", dumpJson(before)},
                                            {"queue", dumpJson(after)}, {"operatorId", 2},
                                            {"operatorName", "李店长"}, {"console", "前台电脑"},
                                            {"cdate", at(10, 2)}});
  const Json reservation{{"name", "吴婷"}, {"tel", "13900000003"}, {"vdate", at(15, 0)}, {"remark", ""}};
  Json moved = reservation;
  moved["vdate"] = at(16, 0);
  seed.add(QStringLiteral("reservationchange"),
           Json{{"id", 9531}, {"storeId", demo::kStoreId}, {"type", 0}, {"old_date", dumpJson(reservation)},
                {"new_date", dumpJson(moved)}, {"console", "安卓端"}, {"operator", manager}, {"cdate", at(11, 5)}});
  seed.add(QStringLiteral("reservationchange"),
           Json{{"id", 9532}, {"storeId", demo::kStoreId}, {"type", 1}, {"old_date", dumpJson(moved)},
                {"new_date", nullptr}, {"operator", manager}, {"cdate", at(11, 30)}});
}

}  // namespace tallora::standin
