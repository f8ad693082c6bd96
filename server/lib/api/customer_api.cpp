#include "lib/api/customer_api.h"

#include "core/enums/gender.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

// Clears one password digest of a member ("passwd" the card's, "wxpasswd" the WeChat one).
// The answer names the member only: a digest never travels back.
StoreHandler clearDigest(const char* field) {
  return [field](Call& c) -> Json {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("会员编号"));
    if (!id) return id.failure();
    const auto row = ownRecord(c, *id);
    if (!row) return row.failure();
    Json record = row->json;
    record[field] = nullptr;
    c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, record); });
    return changed(c, objectAnswer(Json{{"id", row->id}}, QStringLiteral("密码清除成功")));
  };
}

}  // namespace

// How many bills the member has on the business day (from 03:00 to 03:00) of `date`, now
// when it is 0.
static Json queryConsumeCount(Call& c) {
  const auto customerId = needInt(c.form(), QStringLiteral("customerId"), QStringLiteral("会员"));
  if (!customerId) return customerId.failure();
  const auto date = intOr(c.form(), QStringLiteral("date"), 0, QStringLiteral("日期"));
  if (!date) return date.failure();
  const QDateTime at = *date > 0 ? QDateTime::fromMSecsSinceEpoch(*date) : c.ctx.now();
  QDateTime from(at.date(), QTime(3, 0));
  if (at < from) from = from.addDays(-1);
  const qint64 start = from.toMSecsSinceEpoch(), end = from.addDays(1).toMSecsSinceEpoch();
  qint64 count = 0;
  for (const auto& r : visibleRows(c, QStringLiteral("consume"))) {
    const qint64 when = jsonInt(r.json, "cdate");
    if (jsonInt(r.json, "customerId") == *customerId && when >= start && when < end) ++count;
  }
  return objectAnswer(count);
}

void registerCustomerApi(StoreRoutes& routes) {
  static const EnumFields customerEnums{{QStringLiteral("gender"), enumNames<Gender>()},
                                        {QStringLiteral("vs"), enumNames<MemberState>()}};
  // Members belong to the whole chain; a member write sets no change bit.
  routes.describe(QStringLiteral("customer"), {.chainWide = true, .enums = &customerEnums});
  // Members are edited at the desk; adding one and deleting one need their rights.
  routes.add(QStringLiteral("customer/create"), createRecord, {.page = Functions::CustomerEdit});
  routes.add(QStringLiteral("customer/delete"), deleteRecord, {.right = AllAuth::dc});
  routes.add(QStringLiteral("customer/password"), clearDigest("passwd"), {.right = AllAuth::ccp});
  routes.add(QStringLiteral("customer/wxpassword"), clearDigest("wxpasswd"), {.right = AllAuth::cwx});
  routes.add(QStringLiteral("customer/queryconsumecount"), queryConsumeCount);
}

}  // namespace tallora::standin
