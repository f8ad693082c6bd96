/*
 * Lists, counts and sends the broadcasts of a chain's official account. Each handler first passes
 * wxbChain, which yields the chain's id or the refusal to send back. A sent message is a row under
 * the chain stamped with its month as a number, and that stamp is what both the monthly count and
 * the sending limit read.
 */
#include "lib/api/account/wx_broadcast_api.h"

#include "core/endpoints/account/wx_endpoints.h"
#include "lib/api/account/sms_api.h"
#include "lib/api/account/wx_api.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

// The chain of the caller's store, when the caller may open the broadcast page there and the
// chain has an official account.
std::optional<qint64> wxbChain(AccountCall& c, Json& refusal) {
  // The checks run from membership to page right to official account, so a caller without the
  // right does not learn whether the chain has an account. Each failing path fills refusal before
  // it returns.
  const auto m = wxCaller(c);
  const auto store = m ? c.ctx.records.get(QStringLiteral("store"), m->storeId) : std::nullopt;
  if (!m || !store) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权访问该店铺的公众号消息"));
    return std::nullopt;
  }
  if (!pageAllowed(c.ctx, *m, Functions::WxMaketingEdit)) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权进行“微信营销”"));
    return std::nullopt;
  }
  if (!wxAccountOf(c, *m)) {
    refusal = envelope(code::kEmpty, QStringLiteral("该店铺未设置微信公众号"));
    return std::nullopt;
  }
  return store->cloudId;
}

// Puts year and month in one number: March 2024 gives 2024 * 100 + 3 = 202403, the same form the
// client sends to wxbCount.
qint64 wxbMonthOf(const QDateTime& t) { return t.date().year() * 100 + t.date().month(); }

qsizetype wxbSentIn(AccountCall& c, qint64 chain, qint64 month) {
  qsizetype n = 0;
  for (const StoredRecord& r : c.ctx.records.list(wx_broadcast::kModule, {RecordScope::Kind::Chain, 0, chain}))
    if (jsonInt(r.json, "month") == month) ++n;
  return n;
}

// Newest first, in pages of 20 ("page" from 1); 9004 when the page has none.
Json wxbList(AccountCall& c) {
  Json refusal;
  const auto chain = wxbChain(c, refusal);
  if (!chain) return refusal;
  const auto page = intOr(c.form(), QStringLiteral("page"), 1, QStringLiteral("页码"), 1, 100000);
  if (!page) return page.failure();
  // With 45 rows, page 3 holds the five oldest and page 4 answers as empty.
  return newestFirstPage(c.ctx.records.list(wx_broadcast::kModule, {RecordScope::Kind::Chain, 0, *chain}), *page);
}

// `month` "yyyyMM": the number the chain sent that month.
Json wxbCount(AccountCall& c) {
  Json refusal;
  const auto chain = wxbChain(c, refusal);
  if (!chain) return refusal;
  const auto month = needInt(c.form(), QStringLiteral("month"), QStringLiteral("月份"), 190001, 999912);
  if (!month) return month.failure();
  // The range above still lets through numbers such as 202400 and 202413; their last two digits, 0
  // and 13, are refused here.
  if (*month % 100 < 1 || *month % 100 > 12) return badRequest(QStringLiteral("月份无效"));
  return objectAnswer(Json(static_cast<qint64>(wxbSentIn(c, *chain, *month))));
}

// `message`: sent to every follower; refused once the chain sent four this month.
Json wxbSend(AccountCall& c) {
  Json refusal;
  const auto chain = wxbChain(c, refusal);
  if (!chain) return refusal;
  const auto message = needText(c.form(), QStringLiteral("message"), QStringLiteral("消息内容"));
  if (!message) return message.failure();
  if (message->size() > wx_broadcast::kMaxMessage)
    return badRequest(QStringLiteral("消息内容不能超过%1个字").arg(wx_broadcast::kMaxMessage));
  const QDateTime now = c.ctx.now();
  const qint64 month = wxbMonthOf(now);
  Json stored;
  bool full = false;
  // Counting and adding share one transaction, so the limit is judged on the same state the new
  // row joins. The return inside leaves only the lambda, so full carries the refusal out to the
  // handler.
  c.ctx.db.transaction([&] {
    if (wxbSentIn(c, *chain, month) >= wx_broadcast::kMonthlyLimit) {
      full = true;
      return;
    }
    stored = c.ctx.records.create(wx_broadcast::kModule, 0, *chain,
                                  Json{{"cloudId", *chain}, {"month", month}, {"content", toStd(*message)},
                                       {"cdate", c.ctx.nowMs()}, {"vs", true}});
  });
  if (full) return badRequest(QStringLiteral("每月最多群发%1条消息").arg(wx_broadcast::kMonthlyLimit));
  return objectAnswer(stored, QStringLiteral("群发消息发送成功"));
}

}  // namespace

void registerWxBroadcastApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kWxQuerybroadcastlist, wxbList);
  routes.add(endpoints::account::kWxQuerybroadcastcount, wxbCount);
  routes.add(endpoints::account::kWxBroadcast, wxbSend);
}

}  // namespace tallora::standin
