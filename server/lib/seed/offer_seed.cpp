#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

void offer(DemoSeed& seed, qint64 id, const char* name, const char* description, bool enable, const char* period,
           const char* weekDays, const char* startDate, const char* endDate, qint64 startTime, qint64 endTime,
           const char* rules) {
  Json o{{"name", name},           {"description", description}, {"enable", enable},
         {"showInWechat", false},  {"periodLoop", period},        {"startDate", startDate},
         {"endDate", endDate},     {"startTime", startTime},      {"endTime", endTime},
         {"rules", rules},         {"id", id},                    {"storeId", demo::kStoreId},
         {"item", name}};
  if (*weekDays) o["weekDays"] = weekDays;
  seed.add(QStringLiteral("offer"), std::move(o));
}

}  // namespace

// Two time-slot offers: "午市特惠" (Monday to Friday, 11:00–14:00, every service for every
// customer at 85 percent, enabled) and "店庆日" (1 to 3 May every year, 10:00–22:00, members
// at 88 percent, off).
void seedOffers(DemoSeed& seed) {
  offer(seed, 1, "午市特惠", "工作日午间所有项目八五折", true, "WEEK", "[1, 2, 3, 4, 5]", "", "", 660, 840,
        R"([{"serviceId":0,"gradeId":-1,"type":0,"value":85}])");
  offer(seed, 2, "店庆日", "每年五月一日至三日会员八八折", false, "YEAR", "", "0501", "0503", 600, 1320,
        R"([{"serviceId":0,"gradeId":0,"type":0,"value":88}])");
}

}  // namespace tallora::standin
