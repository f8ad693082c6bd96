#include "lib/api/notice_api.h"

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "lib/api/call.h"

namespace tallora::standin {
namespace {

const QString kPosts = QStringLiteral("noticepost");

// The member a notice is about: the form's `customerId`, else the one of the record the
// notice names (a bill's customerId, a log's customer).
std::optional<Json> memberOf(Call& c, const QString& module, qint64 id) {
  qint64 memberId = c.form().integer(QStringLiteral("customerId")).value_or(0);
  if (memberId == 0) {
    const auto row = c.ctx.records.get(module, id);
    if (!row) return std::nullopt;
    memberId = jsonInt(row->json, "customerId");
    if (memberId == 0 && row->json.contains("customer")) memberId = jsonInt(row->json["customer"], "id");
  }
  if (memberId == 0) return std::nullopt;
  const auto member = c.ctx.records.get(QStringLiteral("customer"), memberId);
  if (!member || member->storeId != c.storeId) return std::nullopt;
  return member->json;
}

// Keeps the post (nothing is really sent) and answers 200; a WeChat message to a member
// who is not bound to WeChat fails.
Json send(Call& c, const QString& module, const QString& idField) {
  const auto id = needInt(c.form(), idField, QStringLiteral("记录编号"));
  if (!id) return id.failure();
  const bool wx = c.form().text(QStringLiteral("sendWx")).value_or(QString()) == QLatin1String("true");
  Json post = Json::object();
  post["endpoint"] = toStd(c.module + u'/' + c.op);
  for (const FormField& f : c.form().fields())
    if (!isControlField(f.name)) post[toStd(f.name)] = f.value.toStdString();
  post["time"] = c.ctx.nowMs();
  c.ctx.records.create(kPosts, c.storeId, c.cloudId, post);
  if (wx) {
    const auto member = memberOf(c, module, *id);
    if (!member || !member->value("wx", false)) return envelope(code::kBadRequest, QStringLiteral("会员未绑定微信"));
    return okEnvelope(QStringLiteral("微信发送成功"));
  }
  return okEnvelope(QStringLiteral("短信发送成功"));
}

}  // namespace

void registerNoticeApi(StoreRoutes& routes) {
  // The notice after a bill or a recharge goes out for whoever made it.
  routes.add(
      endpoints::kConsumeSendsms,
      [](Call& c) { return send(c, QStringLiteral("consume"), QStringLiteral("id")); }, kAnyMember);
  routes.add(
      endpoints::kExpenseSendsms,
      [](Call& c) { return send(c, QStringLiteral("expense"), QStringLiteral("id")); }, kAnyMember);
  routes.add(
      endpoints::kCustomerChargesmsv2,
      [](Call& c) { return send(c, QStringLiteral("query"), QStringLiteral("logid")); }, kAnyMember);
}

}  // namespace tallora::standin
