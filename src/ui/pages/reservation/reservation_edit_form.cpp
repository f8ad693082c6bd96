/*
 * Checks the input of a reservation form and builds the request body for a new reservation or an
 * update. check returns the first message to show, or nullopt when the form may be sent. form does
 * not check again: a missing time silently becomes 0, so check has to pass first.
 */
#include "ui/pages/reservation/reservation_edit_form.h"

#include "core/enums/enum_traits.h"
#include "ui/pages/reservation/reservation_rules.h"

namespace tallora {

QString memberNumber(const CustomerEntity& c) {
  const QString tel = c.tel.value_or(QString());
  return tel.isEmpty() ? c.serial : tel;
}

Json entriesJson(const QList<ReservationDataEntity>& entries) {
  Json list = Json::array();
  for (const ReservationDataEntity& e : entries) list.push_back(e.toJson());
  return list;
}

// The member's own number is used only for a new reservation; on an update the form's text wins
// even with a member set. callerName follows the same rule.
QString callerNumber(const ReservationForm& f) {
  return f.member && !f.update ? memberNumber(*f.member) : f.tel;
}

QString callerName(const ReservationForm& f) { return f.member && !f.update ? f.member->name : f.name; }

std::optional<QString> check(const ReservationForm& f, qint64 nowMs) {
  if (!f.member && f.tel.isEmpty()) return QStringLiteral("请输入卡号/电话");
  if (!f.member && f.name.isEmpty()) return QStringLiteral("请输入姓名");
  if (f.people.isEmpty()) return QStringLiteral("请输入人数");
  // toLongLong gives 0 for text that is no number, so such text is refused here too.
  if (f.people.toLongLong() < 1) return QStringLiteral("人数不能小于1");
  if (f.entries.isEmpty()) return QStringLiteral("请添加预约的服务");
  if (!f.day) return QStringLiteral("请选择预约日期");
  if (!f.time) return QStringLiteral("请选择预约时间");
  constexpr qint64 kMinuteMs = 60 * 1000;
  // Compares whole minutes, so at 10:30:45 a time of 10:30:00 still passes and 10:29:59 is
  // refused.
  if (*f.time / kMinuteMs < nowMs / kMinuteMs) return QStringLiteral("预约时间不能早于当前时间");
  return std::nullopt;
}

Json form(const ReservationForm& f, qint64 memberId, bool force) {
  const qint64 when = f.time.value_or(0);
  Json out = Json::object();
  // The two bodies differ in shape. A new reservation is one JSON text under "reservation" with a
  // boolean force; an update has flat fields, only its entries as JSON text, the time as decimal
  // text and force as 1 or 0.
  if (!f.update) {
    Json r = Json::object();
    r["customerCount"] = f.people.toLongLong();
    r["customerId"] = memberId;
    r["data"] = entriesJson(f.entries);
    r["name"] = callerName(f).toStdString();
    r["remark"] = f.remark.toStdString();
    r["rs"] = "TEL";
    r["state"] = "HANDLED";
    r["tel"] = callerNumber(f).toStdString();
    r["vdate"] = when;
    r["onceCard"] = reservation::isOnceCardMember(f.member);
    out["reservation"] = dumpJson(r);
    out["force"] = force;
    return out;
  }
  out["reservationdata"] = dumpJson(entriesJson(f.entries));
  out["count"] = f.people.toLongLong();
  out["name"] = callerName(f).toStdString();
  out["vdate"] = QString::number(when).toStdString();
  out["force"] = force ? 1 : 0;
  out["remark"] = f.remark.toStdString();
  out["tel"] = callerNumber(f).toStdString();
  out["id"] = f.stored.id.value_or(0);
  out["customerId"] = memberId;
  // An update sends the stored state back unchanged, and HANDLED only when none is stored.
  out["state"] = f.stored.state ? enumNameQ(*f.stored.state).toStdString() : std::string("HANDLED");
  return out;
}

}  // namespace tallora
