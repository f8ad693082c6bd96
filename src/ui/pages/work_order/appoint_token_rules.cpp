/*
 * Turns the JSON and entities of a pre-assigned token into display texts, work order rows and, at
 * most once per act, an opened order. The small JSON readers at the top answer missing or oddly
 * typed fields with null, empty or 0, so the text and id functions can chain them without checks
 * of their own. Service durations come from the shared GlobalInfo cache, which has to be loaded
 * before rows are built. Opening an order ties the pieces together: a ledger that recognises the
 * token's order serves both the check before sending and the sending itself.
 */
#include "ui/pages/work_order/appoint_token_rules.h"

#include <QDateTime>
#include <QPointer>

#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/zelto.h"
#include "core/global/global_info.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"

namespace tallora::appoint_token {

namespace {

// A value as the JSON holds it: a text as it is, a number as written, nothing as empty.
QString apptValueText(const Json& v) {
  // A text is returned without quotes; dumpJson would add them. Numbers do go through dumpJson, so
  // 1.0 stays "1.0".
  if (v.is_string()) return toQString(v.get<std::string>());
  if (v.is_null() || v.is_discarded()) return {};
  return toQString(dumpJson(v));
}

// Gives null both for a missing key and for a value that is not an object, so a lookup inside a
// nested field needs no check first.
Json apptField(const Json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  const auto it = o.find(key);
  return it == o.end() ? Json(nullptr) : *it;
}

// 0 stands for no id: a missing id, a null or an id written as text all end there.
qint64 apptIdOf(const Json& o) {
  const Json id = apptField(o, "id");
  return id.is_number_integer() ? id.get<qint64>() : 0;
}

}  // namespace

QString assignLabel(const Json& name) {
  if (!name.is_string()) return {};
  const auto t = enumByName<AssignType>(std::string_view(name.get_ref<const std::string&>()));
  return t ? enumTitle(*t) : QString();
}

QString bookedText(const Json& details) {
  QString text;
  if (details.is_array()) {
    for (const Json& d : details) {
      text += apptValueText(apptField(d, "projectName")) + QStringLiteral("(") +
              apptValueText(apptField(d, "employeeNo")) + apptValueText(apptField(d, "employeeName")) +
              QStringLiteral("，") + assignLabel(apptField(d, "assignType")) + QStringLiteral("，") +
              apptValueText(apptField(d, "projectCount")) + QStringLiteral("次)，");
    }
  }
  // Each row ends with "，", so one character is cut from the end. With no rows the text is empty,
  // chop changes nothing, and the fallback text is used.
  text.chop(1);
  return text.isEmpty() ? QStringLiteral("无预约内容") : text;
}

QString timeText(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json recordOf(const std::optional<QString>& data) {
  if (!data || data->isEmpty()) return Json::object();
  // The lenient parse may also yield an array or a plain value; only an object passes, so callers
  // can use contains and the key operator directly.
  Json j = parseJsonLenient(toStd(*data));
  return j.is_object() ? j : Json::object();
}

qint64 serviceDuration(qint64 projectId) {
  for (const ServiceItemEntity& s : GlobalInfo::services)
    if (s.id == projectId) return s.duration.value_or(0);
  return 0;
}

Json orderRows(const QList<AppointProEntity>& details, bool withRowId) {
  Json rows = Json::array();
  for (const AppointProEntity& p : details) {
    Json row = Json::object();
    // An assign type or count that is not set is written as null, so the key is present in every
    // row.
    row["assignType"] = p.assignType ? Json(std::string(enumName(*p.assignType))) : Json(nullptr);
    row["detailId"] = 0;
    row["duration"] = serviceDuration(p.projectId);
    row["employee"] = Json{{"id", p.employeeId}};
    if (withRowId) row["id"] = 0;
    row["service"] = Json{{"id", p.projectId}};
    row["serviceCount"] = p.projectCount ? Json(*p.projectCount) : Json(nullptr);
    rows.push_back(std::move(row));
  }
  return rows;
}

MoneyLedger ordersOn(qint64 tokenId) {
  MoneyLedger l;
  l.url = endpoints::kOrderQuerylist.url();
  // The token id is captured by value because the ledger is used after this function has returned.
  l.isOurs = [tokenId](const Json& order) { return apptIdOf(apptField(order, "token")) == tokenId; };
  return l;
}

// Checks first, then sends. An unknown last state ends the act with nothing, a booked one returns
// the id of the order found, and any other state lets the form go out. Both steps get the same
// ledger, so they recognise an order by the same token test.
QCoro::Task<std::optional<qint64>> openOnce(MoneyRequest& request, BasePagePresenter& presenter, Json form,
                                            qint64 tokenId) {
  // The presenter can be destroyed while either co_await is suspended; the pointer then turns null
  // and is tested after each one.
  QPointer<BasePagePresenter> alive(&presenter);
  const MoneyLedger ledger = ordersOn(tokenId);
  auto checking = request.checkLast(presenter, ledger);
  const MoneyRequest::Last last = co_await checking;
  if (!alive || last.state == MoneyRequest::Last::unknown) co_return std::nullopt;
  // An order an earlier act opened on the token stands; it is not opened again.
  if (last.state == MoneyRequest::Last::booked) co_return apptIdOf(last.record);
  auto sending = request.send(*alive, endpoints::kOrderCreate.url(), std::move(form), ledger);
  const MoneyRequest::Sent sent = co_await sending;
  if (!alive || !sent.booked) co_return std::nullopt;
  // An answer without an object still counts as opened and gives id 0, which differs from the
  // empty optional of a failed act.
  co_return apptIdOf(sent.answer.object.value_or(Json::object()));
}

}  // namespace tallora::appoint_token
