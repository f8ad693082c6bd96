#include "lib/api/reservation_api.h"

#include <algorithm>
#include <cmath>

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/wechat_endpoints.h"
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

const QString kLogModule = QStringLiteral("reservationlog");
constexpr qint64 kMinuteMs = 60000;
// Arrival times up to the year 3000; an entry lasts at most a day.
constexpr qint64 kLatestVdateMs = 32'503'680'000'000LL;
constexpr qint64 kLongestEntryMinutes = 24 * 60;

// One line of the reservation's log: what happened, by whom, when.
void writeLog(Call& c, qint64 rid, const QString& title, const QString& note) {
  Json line{{"rid", rid},
            {"title", title.toStdString()},
            {"item", title.toStdString()},
            {"note", QString(operatorName(c) + QStringLiteral("：") + note).toStdString()},
            {"cdate", c.ctx.nowMs()},
            {"storeId", c.storeId}};
  c.ctx.records.create(kLogModule, c.storeId, c.cloudId, std::move(line));
}

Json store(Call& c, const StoredRecord& r, Json json, const QString& logTitle = QString()) {
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(kModule, r.id, json);
    if (!logTitle.isEmpty()) writeLog(c, r.id, logTitle, jsonText(json, "description"));
  });
  return changed(c, objectAnswer(std::move(json)));
}

bool active(const Json& r) {
  const QString s = jsonText(r, "state");
  return s.isEmpty() || s == QLatin1String("NEW") || s == QLatin1String("HANDLED");
}

qint64 serviceMinutes(const Call& c, qint64 serviceId) {
  for (const StoredRecord& s : visibleRows(c, QStringLiteral("service")))
    if (s.id == serviceId) return std::max<qint64>(1, jsonInt(s.json, "duration", 60));
  return 60;
}

// The entries timed from the arrival: each takes its service's minutes times its count.
Json timedEntries(const Call& c, const Json& entries, qint64 vdate) {
  Json out = Json::array();
  if (!entries.is_array()) return out;
  for (Json e : entries) {
    if (!e.is_object()) continue;
    double count = e.contains("count") && e["count"].is_number() ? e["count"].get<double>() : 1.0;
    if (!std::isfinite(count)) count = 1.0;
    const double wanted = double(serviceMinutes(c, jsonInt(e, "serviceId"))) * std::clamp(count, 0.5, 100.0);
    const qint64 minutes = qint64(std::min(wanted, double(kLongestEntryMinutes)));
    e["startDate"] = vdate;
    e["endDate"] = vdate + minutes * kMinuteMs;
    out.push_back(std::move(e));
  }
  return out;
}

// The busy spans of an employee in the store's active reservations, apart from `skipId`.
QList<QPair<qint64, qint64>> busySpans(const Call& c, qint64 employeeId, qint64 skipId) {
  QList<QPair<qint64, qint64>> spans;
  for (const StoredRecord& r : visibleRows(c, kModule)) {
    if (r.id == skipId || !active(r.json) || !r.json.contains("data") || !r.json["data"].is_array()) continue;
    for (const Json& e : r.json["data"])
      if (jsonInt(e, "employeeId") == employeeId) spans.append({jsonInt(e, "startDate"), jsonInt(e, "endDate")});
  }
  return spans;
}

// The first chosen employee booked while an entry runs; empty when none is.
QString clashOf(const Call& c, const Json& entries, qint64 skipId) {
  for (const Json& e : entries) {
    const qint64 employeeId = jsonInt(e, "employeeId");
    if (employeeId <= 0) continue;
    for (const auto& span : busySpans(c, employeeId, skipId))
      if (jsonInt(e, "startDate") < span.second && span.first < jsonInt(e, "endDate"))
        return jsonText(e, "ename") + QStringLiteral("在该时间段已有预约");
  }
  return {};
}

std::string servicesText(const Json& entries) {
  QStringList names;
  for (const Json& e : entries) names << jsonText(e, "sname");
  return names.join(QStringLiteral("、")).toStdString();
}

std::string describe(const Json& r) {
  const auto state = enumByName<ReservState>(jsonText(r, "state").toStdString());
  return (state ? enumTitle(*state).toStdString() : std::string("等待确认")) + "，" + servicesText(r.value("data", Json::array()));
}

bool forced(const Call& c) {
  const QString f = c.form().text(QStringLiteral("force")).value_or(QString());
  return f == QLatin1String("true") || f == QLatin1String("1");
}

// A telephone reservation taken at the desk.
Json createByJson(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("reservation"), QStringLiteral("预约"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("预约数据无效"));
  Json r = *sent;
  const qint64 vdate = jsonInt(r, "vdate");
  if (vdate <= 0) return badRequest(QStringLiteral("请选择预约时间"));
  if (vdate > kLatestVdateMs) return badRequest(QStringLiteral("预约时间无效"));
  r.erase("id");
  r["data"] = timedEntries(c, r.value("data", Json::array()), vdate);
  if (r["data"].empty()) return badRequest(QStringLiteral("请添加预约的服务"));
  if (!forced(c)) {
    const QString clash = clashOf(c, r["data"], 0);
    if (!clash.isEmpty()) return envelope(31102, clash);
  }
  if (!r.contains("state")) r["state"] = "HANDLED";
  r["cdate"] = c.ctx.nowMs();
  r["oper"] = operatorName(c).toStdString();
  r["description"] = describe(r);
  Json stored;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(kModule, c.storeId, c.cloudId, std::move(r));
    writeLog(c, jsonInt(stored, "id"), QStringLiteral("创建预约"), jsonText(stored, "description"));
  });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// A reservation changed at the desk: services, people, name, time, remark, number, member.
Json update(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预约编号"));
  if (!id) return id.failure();
  const auto entries = needJson(c.form(), QStringLiteral("reservationdata"), QStringLiteral("预约服务"));
  if (!entries) return entries.failure();
  const auto vdate = needInt(c.form(), QStringLiteral("vdate"), QStringLiteral("预约时间"), 1, kLatestVdateMs);
  if (!vdate) return vdate.failure();
  auto row = ownRecord(c, kModule, *id);
  if (!row) return row.failure();
  if (!active(row->json)) return badRequest(QStringLiteral("该预约已结束，无法修改"));
  Json json = row->json;
  json["data"] = timedEntries(c, *entries, *vdate);
  if (json["data"].empty()) return badRequest(QStringLiteral("请添加预约的服务"));
  if (!forced(c)) {
    const QString clash = clashOf(c, json["data"], *id);
    if (!clash.isEmpty()) return envelope(31105, clash);
  }
  const auto people = intOr(c.form(), QStringLiteral("count"), 1, QStringLiteral("人数"));
  if (!people) return people.failure();
  const auto memberId = intOr(c.form(), QStringLiteral("customerId"), 0, QStringLiteral("会员编号"));
  if (!memberId) return memberId.failure();
  json["vdate"] = *vdate;
  json["customerCount"] = *people;
  json["customerId"] = *memberId;
  for (const char* key : {"name", "remark", "tel"})
    json[key] = c.form().text(QString::fromLatin1(key)).value_or(QString()).toStdString();
  json["description"] = describe(json);
  return store(c, *row, std::move(json), QStringLiteral("修改预约"));
}

// The log of one reservation, latest first.
Json queryLogList(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预约编号"));
  if (!id) return id.failure();
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, kLogModule))
    if (jsonInt(r.json, "rid") == *id) {
      Json j = r.json;
      j["id"] = r.id;
      rows.prepend(std::move(j));
    }
  return listAnswer(c, rows);
}

// "HH:mm" of the store's hours on the day; "凌晨" marks a time after midnight.
std::optional<qint64> hourOn(const QDate& day, QString text) {
  bool nextDay = false;
  if (text.startsWith(QStringLiteral("凌晨"))) {
    nextDay = true;
    text = text.mid(2);
  }
  const QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
  if (!t.isValid()) return std::nullopt;
  return QDateTime(nextDay ? day.addDays(1) : day, t).toMSecsSinceEpoch();
}

// The free slots of the day for the services: the store's reservation hours, from now on
// for today, without the spans the chosen employees are booked.
Json suggestTimes(Call& c) {
  const auto entries = needJson(c.form(), QStringLiteral("data"), QStringLiteral("预约服务"));
  if (!entries) return entries.failure();
  const auto dayText = needText(c.form(), QStringLiteral("day"), QStringLiteral("预约日期"));
  if (!dayText) return dayText.failure();
  const QDate day = QDate::fromString(*dayText, QStringLiteral("yyyyMMdd"));
  if (!day.isValid()) return badRequest(QStringLiteral("预约日期无效"));
  const auto open = hourOn(day, jsonText(c.store, "yuyueStart"));
  const auto close = hourOn(day, jsonText(c.store, "yuyueEnd"));
  Json slots = Json::array();
  if (open && close && *open < *close) {
    QList<QPair<qint64, qint64>> free{{std::max(*open, c.ctx.nowMs()), *close}};
    if (entries->is_array())
      for (const Json& e : *entries) {
        const qint64 employeeId = jsonInt(e, "employeeId");
        if (employeeId <= 0) continue;
        for (const auto& busy : busySpans(c, employeeId, 0)) {
          QList<QPair<qint64, qint64>> next;
          for (const auto& f : free) {
            if (busy.second <= f.first || f.second <= busy.first) {
              next.append(f);
              continue;
            }
            if (f.first < busy.first) next.append({f.first, busy.first});
            if (busy.second < f.second) next.append({busy.second, f.second});
          }
          free = next;
        }
      }
    for (const auto& f : free)
      if (f.first < f.second) slots.push_back(Json{{"start", f.first}, {"end", f.second}});
  }
  return objectAnswer(std::move(slots));
}

// A member made from a caller's number and name, for a reservation.
Json createCustomerByTel(Call& c) {
  const auto tel = needText(c.form(), QStringLiteral("tel"), QStringLiteral("手机号码"));
  if (!tel) return tel.failure();
  const QString name = c.form().text(QStringLiteral("name")).value_or(QString());
  for (const StoredRecord& m : visibleRows(c, QStringLiteral("customer")))
    if (jsonText(m.json, "tel") == *tel || jsonText(m.json, "serial") == *tel)
      return badRequest(QStringLiteral("该手机号码已是会员"));
  Json m{{"name", (name.isEmpty() ? QStringLiteral("顾客") : name).toStdString()},
         {"tel", tel->toStdString()},
         {"serial", tel->toStdString()},
         {"money", 0.0},
         {"bonus", 0.0},
         {"points", 0.0},
         {"cdate", c.ctx.nowMs()}};
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(QStringLiteral("customer"), c.storeId, c.cloudId, std::move(m)); });
  return objectAnswer(stored, QStringLiteral("添加成功"));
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
  } else {
    // A bill or a work order made from the reservation finishes it: one must be there.
    QList<StoredRecord> made = visibleRows(c, QStringLiteral("consume"));
    made += visibleRows(c, QStringLiteral("order"));
    if (std::none_of(made.begin(), made.end(), [&](const StoredRecord& b) { return jsonInt(b.json, "rid") == *id; }))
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
  return store(c, *r, std::move(json), QStringLiteral("处理预约"));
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
  // Reservations are taken at the desk by every role; the caller becomes a member with no
  // money of his own.
  const Access desk{.page = Functions::ReservationMain};
  routes.add(endpoints::kCustomerCreatecustomerbytel, createCustomerByTel, desk);
  routes.add(endpoints::kMphQuerysuggesttime, suggestTimes, kAnyMember);
  routes.add(endpoints::kReservationCreatebyjson, createByJson, desk);
  routes.add(endpoints::kReservationQueryloglist, queryLogList, kAnyMember);
  // Its rights by the state asked for, or a bill of the reservation (checked in the handler).
  routes.add(endpoints::kReservationStatus, status, kAnyMember);
  routes.add(endpoints::kReservationUpdate, update, {.right = AllAuth::reservation_update});
  routes.add(endpoints::kReservationExamineRefund, examineRefund, {.right = AllAuth::reservation_update});
  routes.add(endpoints::kReservationRefuseExamineRefund, refuseExamineRefund,
             {.right = AllAuth::reservation_update});
  routes.add(endpoints::kReservationDelete, deleteRecord, {.right = AllAuth::reservation_update});
}

}  // namespace tallora::standin
