#include "lib/api/account/wx_api.h"

#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

constexpr int kMaxWelcome = 255;

// The caller's place in the store the request names (`storeid`); none when the caller does
// not work there.
std::optional<Membership> wxCaller(AccountCall& c) {
  const auto storeId = c.form().integer(QStringLiteral("storeid"));
  if (!storeId || !c.session) return std::nullopt;
  return c.ctx.accounts.membership(c.session->accountId, *storeId);
}

std::optional<StoredRecord> wxAccountOf(AccountCall& c, const Membership& m) {
  const auto store = c.ctx.records.get(QStringLiteral("store"), m.storeId);
  if (!store) return std::nullopt;
  const auto rows = c.ctx.records.list(internal_module::kWxAccount, {RecordScope::Kind::Chain, 0, store->cloudId});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

// The official-account record of the caller's chain; 9004 when the chain has none.
Json queryOption(AccountCall& c) {
  const auto m = wxCaller(c);
  if (!m) return emptyEnvelope();
  const auto account = wxAccountOf(c, *m);
  if (!account) return emptyEnvelope();
  return objectAnswer(account->json);
}

// What the store's WeChat settings page changes of the account: members from WeChat, the
// welcome text and whether the services are shown.
Json setOption(AccountCall& c) {
  const auto m = wxCaller(c);
  if (!m) return envelope(code::kForbidden, QStringLiteral("无权修改该店铺的公众号设置"));
  if (!memberHolds(c.ctx, *m, AllAuth::store_options))
    return envelope(code::kForbidden, QStringLiteral("无权进行“修改店内设置”"));
  auto account = wxAccountOf(c, *m);
  if (!account) return envelope(code::kEmpty, QStringLiteral("该店铺未设置微信公众号"));
  const auto member = needBool(c.form(), QStringLiteral("member"), QStringLiteral("是否允许微信创建会员"));
  if (!member) return member.failure();
  const auto service = needBool(c.form(), QStringLiteral("service"), QStringLiteral("是否显示服务"));
  if (!service) return service.failure();
  // The welcome text may be cleared; it is kept as sent.
  const QString welcome = c.form().text(QStringLiteral("welcome")).value_or(QString());
  if (welcome.size() > kMaxWelcome) return badRequest(QStringLiteral("微信欢迎语不能超过%1个字").arg(kMaxWelcome));
  Json record = account->json;
  record["member"] = *member;
  record["showService"] = *service;
  record["welcome"] = toStd(welcome);
  c.ctx.db.transaction([&] { c.ctx.records.replace(internal_module::kWxAccount, account->id, record); });
  return objectAnswer(record, QStringLiteral("保存成功"));
}

// The address of the WeChat QR picture of a chain's boss account (`bossid`: the chain's
// cloud id); only a chain the caller works in.
Json queryWxQr(AccountCall& c) {
  const auto boss = needInt(c.form(), QStringLiteral("bossid"), QStringLiteral("老板编号"));
  if (!boss) return boss.failure();
  for (const Membership& m : c.ctx.accounts.memberships(c.session->accountId)) {
    const auto store = c.ctx.records.get(QStringLiteral("store"), m.storeId);
    if (store && store->cloudId == *boss && *boss > 0)
      return okEnvelope(c.ctx.storeBaseUrl + QStringLiteral("qrcode/store_%1.png").arg(*boss));
  }
  return envelope(code::kForbidden, QStringLiteral("无权查看该店铺的微信二维码"));
}

}  // namespace

void registerWxApi(AccountRoutes& routes) {
  routes.add(QStringLiteral("wx/queryoption"), queryOption);
  routes.add(QStringLiteral("wx/setoption"), setOption);
  // The member's binding code: the address of a picture the stand-in draws on request.
  routes.add(QStringLiteral("wx/createwxbindcustomerqrcode"), [](AccountCall& c) -> Json {
    const auto id = needInt(c.req.form, QStringLiteral("customerId"), QStringLiteral("会员编号"));
    if (!id) return id.failure();
    return objectAnswer(toStd(c.ctx.storeBaseUrl + QStringLiteral("qrcode/customer_%1.png").arg(*id)));
  });
  routes.addWithoutApiPrefix(QStringLiteral("wx/querywxqr"), queryWxQr);
  routes.add(QStringLiteral("wx/kfcountv2"), [](AccountCall&) { return objectAnswer(Json{{"unreadCount", 0}}); });
}

}  // namespace tallora::standin
