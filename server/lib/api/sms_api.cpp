#include "lib/api/sms_api.h"

#include <QRegularExpression>

#include "core/endpoints/customer_endpoints.h"
#include "lib/api/call.h"

namespace tallora::standin {
namespace {

// A broadcast: the numbers ("a,b", each a mobile number), the text as typed and the count
// of messages the client worked out. Kept for review; answered as submitted.
Json sendBroadcast(Call& c) {
  const auto mobile = needText(c.form(), QStringLiteral("mobile"), QStringLiteral("手机号码"));
  if (!mobile) return mobile.failure();
  static const QRegularExpression kMobile(QStringLiteral("^1[3-9]\\d{9}$"));
  for (const QString& number : mobile->split(QLatin1Char(',')))
    if (!kMobile.match(number).hasMatch()) return badRequest(QStringLiteral("手机号码格式错误"));
  const QString content = c.form().text(QStringLiteral("content")).value_or(QString());
  if (content.trimmed().isEmpty()) return envelope(code::kMissingField, QStringLiteral("缺少短信内容"));
  const auto number = needInt(c.form(), QStringLiteral("number"), QStringLiteral("短信条数"));
  if (!number) return number.failure();
  if (*number < 1) return badRequest(QStringLiteral("短信条数无效"));
  Json record{{"mobile", toStd(*mobile)},   {"content", toStd(content)}, {"cdate", c.ctx.nowMs()},
              {"examineStatus", "status_0"}, {"smsCount", *number},       {"backSmsCount", 0},
              {"opName", toStd(operatorName(c))}};
  c.ctx.records.create(sms_module::kBroadcast, c.storeId, c.cloudId, std::move(record));
  return okEnvelope(QStringLiteral("提交成功"));
}

}  // namespace

void registerSmsApi(StoreRoutes& routes) {
  routes.add(endpoints::kCustomerSendbroadcast, sendBroadcast, {.page = Functions::CustomerMassSms});
}

}  // namespace tallora::standin
