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
}

}  // namespace tallora::standin
