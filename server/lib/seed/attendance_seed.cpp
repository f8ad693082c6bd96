#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

// Two work shifts (早班 09:00–17:00, 晚班 14:00–22:00, times in seconds of the day) and two
// rotations of them (早晚轮换, 全早班), which the shift and rotation pickers list.
void seedAttendance(DemoSeed& seed) {
  const Json early{{"id", 1}, {"storeId", demo::kStoreId}, {"name", "早班"}, {"arriveTime", 9 * 3600},
                   {"leaveTime", 17 * 3600}, {"item", "早班"}, {"description", "09:00至17:00"}};
  const Json late{{"id", 2}, {"storeId", demo::kStoreId}, {"name", "晚班"}, {"arriveTime", 14 * 3600},
                  {"leaveTime", 22 * 3600}, {"item", "晚班"}, {"description", "14:00至22:00"}};
  seed.add(QStringLiteral("shift"), early);
  seed.add(QStringLiteral("shift"), late);
  seed.add(QStringLiteral("circle"),
           Json{{"id", 1}, {"storeId", demo::kStoreId}, {"name", "早晚轮换"}, {"item", "早晚轮换"},
                {"data", Json::array({Json{{"idx", 0}, {"shiftList", Json::array({early})}},
                                      Json{{"idx", 1}, {"shiftList", Json::array({late})}}})}});
  seed.add(QStringLiteral("circle"),
           Json{{"id", 2}, {"storeId", demo::kStoreId}, {"name", "全早班"}, {"item", "全早班"},
                {"data", Json::array({Json{{"idx", 0}, {"shiftList", Json::array({early})}}})}});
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
