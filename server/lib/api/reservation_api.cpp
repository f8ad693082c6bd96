#include "lib/api/reservation_api.h"

#include "core/enums/enum_traits.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

const QString kModule = QStringLiteral("reservation");

bool flag(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

Json forbidden() { return envelope(code::kForbidden, QStringLiteral("无此权限")); }

Json store(Call& c, const StoredRecord& r, Json json) {
  c.ctx.db.transaction([&] { c.ctx.records.replace(kModule, r.id, json); });
  return changed(c, objectAnswer(std::move(json)));
}

// Staff handle a reservation (force 0: confirm, refuse with a reason, finish), or a work
// order or a bill made from it finishes it (force 1).
Json status(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预约编号"));
  if (!id) return id.failure();
  const auto name = needText(c.form(), QStringLiteral("status"), QStringLiteral("预约状态"));
  if (!name) return name.failure();
  const auto force = intOr(c.form(), QStringLiteral("force"), 0, QStringLiteral("强制"));
  if (!force) return force.failure();
  const auto state = enumByName<ReservState>(*name);
  if (!state || !(*state == ReservState::HANDLED || *state == ReservState::REFUSE || *state == ReservState::FINISHED))
    return badRequest(QStringLiteral("预约状态无效"));
  if (*force == 1 && *state != ReservState::FINISHED) return badRequest(QStringLiteral("预约状态无效"));
  if (*force == 0) {
    if (!memberHolds(c.ctx, c.member, AllAuth::reservation_update)) return forbidden();
    if (*state == ReservState::FINISHED && !memberHolds(c.ctx, c.member, AllAuth::store_reservation_finish))
      return forbidden();
  }
  auto r = ownRecord(c, kModule, *id);
  if (!r) return r.failure();
  Json json = r->json;
  const QString now = jsonText(json, "state");
  if (now == QLatin1String("REFUNDED") || now == QLatin1String("CANCELED") || now == QLatin1String("COMMENTED"))
    return badRequest(QStringLiteral("该预约已结束，无法处理"));
  if (*state == ReservState::REFUSE) {
    const auto reason = needText(c.form(), QStringLiteral("reason"), QStringLiteral("拒绝原因"));
    if (!reason) return reason.failure();
    json["statusNote"] = reason->toStdString();
  }
  json["state"] = std::string(enumName(*state));
  return store(c, *r, std::move(json));
}

// A refund approved: a paid reservation not yet refunded becomes REFUNDED.
Json examineRefund(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预约编号"));
  if (!id) return id.failure();
  auto r = ownRecord(c, kModule, *id);
  if (!r) return r.failure();
  Json json = r->json;
  if (!flag(json, "pay")) return badRequest(QStringLiteral("该预约未支付，无法退款"));
  if (jsonText(json, "state") == QLatin1String("REFUNDED")) return badRequest(QStringLiteral("该预约已退款"));
  json["state"] = "REFUNDED";
  json["waitRefund"] = false;
  return store(c, *r, std::move(json));
}

// A waiting refund refused: the state stays, the reason is kept.
Json refuseExamineRefund(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预约编号"));
  if (!id) return id.failure();
  const auto reason = needText(c.form(), QStringLiteral("reason"), QStringLiteral("拒绝退款原因"));
  if (!reason) return reason.failure();
  auto r = ownRecord(c, kModule, *id);
  if (!r) return r.failure();
  Json json = r->json;
  if (!flag(json, "waitRefund")) return badRequest(QStringLiteral("该预约没有退款申请"));
  json["waitRefund"] = false;
  json["refuseReason"] = reason->toStdString();
  return store(c, *r, std::move(json));
}

}  // namespace

void registerReservationApi(StoreRoutes& routes) {
  static const EnumFields reservationEnums{{QStringLiteral("state"), enumNames<ReservState>()}};
  routes.describe(kModule, {.changeBits = change::kReservations, .enums = &reservationEnums});
  routes.add(QStringLiteral("reservation/status"), status);
  routes.add(QStringLiteral("reservation/examineRefund"), examineRefund, {.right = AllAuth::reservation_update});
  routes.add(QStringLiteral("reservation/refuseExamineRefund"), refuseExamineRefund,
             {.right = AllAuth::reservation_update});
  routes.add(QStringLiteral("reservation/delete"), deleteRecord, {.right = AllAuth::reservation_update});
}

}  // namespace tallora::standin
