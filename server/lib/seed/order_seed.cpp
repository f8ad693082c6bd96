#include "lib/seed/demo_seed.h"
#include "lib/seed/seeds.h"

namespace tallora::standin {

namespace {

// An open order on a hand token with one running service line in a room, on a bed, and
// (when `waitingEmployeeId` is given) a second line of the same service still waiting.
void openOrder(DemoSeed& seed, qint64 id, qint64 tokenId, qint64 roomId, qint64 bedId, qint64 employeeId,
               qint64 serviceId, int minutesAgo, qint64 waitingEmployeeId = 0) {
  Json room = seed.record(QStringLiteral("room"), roomId);
  Json bed;
  for (const Json& b : room["bedList"])
    if (b.value("id", qint64(0)) == bedId) bed = b;
  room.erase("bedList");
  const qint64 on = DemoSeed::ms(seed.made.addSecs(-60 * minutesAgo));
  const Json service = seed.record(QStringLiteral("service"), serviceId);
  Json token = seed.record(QStringLiteral("token"), tokenId);
  token["item"] = token.value("name", "");  // the hand token's number as lists show it
  const Json line{{"id", id * 10 + 1},
                  {"orderId", id},
                  {"storeId", demo::kStoreId},
                  {"goodId", 0},
                  {"gname", service.value("name", "")},
                  {"serviceCount", 1.0},
                  {"price", service.value("price", 0.0)},
                  {"cdate", on},
                  {"fdate", 0},
                  {"assignType", "QUEUE"},
                  {"duration", service.value("duration", 60)},
                  {"service", service},
                  {"employee", seed.record(QStringLiteral("employee"), employeeId)},
                  {"room", room},
                  {"bed", bed},
                  {"tokenId", tokenId}};
  Json lines = Json::array({line});
  if (waitingEmployeeId != 0) {
    Json waiting = line;
    waiting["id"] = id * 10 + 2;
    waiting.erase("cdate");
    waiting.erase("room");
    waiting.erase("bed");
    waiting["fdate"] = 0;
    waiting["employee"] = seed.record(QStringLiteral("employee"), waitingEmployeeId);
    lines.push_back(waiting);
  }
  seed.add(QStringLiteral("order"), Json{{"id", id},
                                         {"storeId", demo::kStoreId},
                                         {"cdate", on},
                                         {"remark", ""},
                                         {"token", token},
                                         {"orderDetail", lines}});
}

// A pre-assignment of `tokenId` booked `minutesAgo` before the data was made; its `data` is
// the text the client writes.
void preAssign(DemoSeed& seed, qint64 id, qint64 tokenId, Json details, int minutesAgo) {
  const qint64 at = DemoSeed::ms(seed.made.addSecs(-60 * minutesAgo));
  const Json data{{"cdate", at},         {"details", std::move(details)}, {"id", 0}, {"remark", ""},
                  {"roomId", 0},         {"storeId", 0},                  {"tokenId", tokenId}};
  seed.add(QStringLiteral("yuyuetoken"),
           Json{{"id", id}, {"storeId", demo::kStoreId}, {"tokenId", tokenId}, {"data", dumpJson(data)}, {"cdate", at}});
}

Json booked(const char* assignType, qint64 employeeId, const char* name, const char* sn, qint64 index, double count,
            qint64 serviceId, const char* service) {
  return Json{{"assignType", assignType}, {"employeeId", employeeId}, {"employeeName", name},
              {"employeeNo", sn},         {"indexId", index},         {"projectCount", count},
              {"projectId", serviceId},   {"projectType", 0},         {"projectName", service}};
}

}  // namespace

// Two open work orders running since shortly before the data was made: hand token 001 with
// 刘芳 in room 101 on bed 1 and 赵强 waiting for the same service, token 002 with 陈静 in
// room 102 on bed 3; and the pre-assignments 9800 (token 003: 足疗 by 刘芳, 中式推拿 by 赵强)
// and 9801 (token 004, nothing booked). Needs the rooms, tokens, employees and services.
void seedOrders(DemoSeed& seed) {
  openOrder(seed, 1, 1, 1, 1, 4, 1, 20, 6);
  openOrder(seed, 2, 2, 2, 3, 5, 2, 10);
  // Pre-assigned tokens of the chain edition: 003 with two booked services, 004 with none.
  preAssign(seed, 9800, 3,
            Json::array({booked("APPOINT", 4, "刘芳", "01", 0, 1.0, 1, "足疗"),
                         booked("QUEUE", 6, "赵强", "03", 1, 2.0, 2, "中式推拿")}),
            30);
  preAssign(seed, 9801, 4, Json::array(), 15);
}

}  // namespace tallora::standin
