/*
 * Answers the requests about a chain's WeChat official account: its options and share card, its
 * menu, its QR pictures, the recharge agreements and the automatic replies. The option, menu,
 * agreement and reply handlers start from wxCaller, which ties the form's storeid to the signed-in
 * account, and go through the store record to the chain's cloudId. Options, share card and menu
 * share the one record wxAccountOf finds, which a change copies, edits and replaces whole.
 * Agreements and replies are rows of their own under the chain, so stores with the same cloudId
 * see the same lists.
 */
#include "lib/api/account/wx_api.h"

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

// The store comes from the form and not from the session, so the membership lookup is what proves
// that the account works there. Without a storeid or a session the result is empty. A returned
// value therefore also tells the callers that c.session is set.
std::optional<Membership> wxCaller(AccountCall& c) {
  const auto storeId = c.form().integer(QStringLiteral("storeid"));
  if (!storeId || !c.session) return std::nullopt;
  return c.ctx.accounts.membership(c.session->accountId, *storeId);
}

// Goes from the membership's store to that store's cloudId and lists the account rows of the whole
// chain. A member of store 12 with cloudId 5 gets the first row of chain 5, the same one a
// colleague in another store of chain 5 gets.
std::optional<StoredRecord> wxAccountOf(AccountCall& c, const Membership& m) {
  const auto store = c.ctx.records.get(QStringLiteral("store"), m.storeId);
  if (!store) return std::nullopt;
  const auto rows = c.ctx.records.list(internal_module::kWxAccount, {RecordScope::Kind::Chain, 0, store->cloudId});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

namespace {

// Compared with QString::size, which counts UTF-16 units: a common Chinese character takes one, an
// emoji outside the basic plane takes two.
constexpr int kMaxWelcome = 255;

// The official-account record of the caller's chain; 9004 when the chain has none.
Json queryOption(AccountCall& c) {
  const auto m = wxCaller(c);
  // Reading treats a caller without a place in the store like a chain without an account;
  // setOption and saveMenu answer the two cases with different codes.
  if (!m) return emptyEnvelope();
  const auto account = wxAccountOf(c, *m);
  if (!account) return emptyEnvelope();
  return objectAnswer(account->json);
}

// What the store's WeChat settings page changes of the account: members from WeChat, the
// welcome text and whether the services are shown; and the shop's share card, of its own page.
Json setOption(AccountCall& c) {
  const auto m = wxCaller(c);
  if (!m) return envelope(code::kForbidden, QStringLiteral("无权修改该店铺的公众号设置"));
  // The share card's page sends only the card; the settings page only its switches.
  const bool card = c.form().has(QStringLiteral("wxTitle")) || c.form().has(QStringLiteral("wxDesc")) ||
                    c.form().has(QStringLiteral("wxImg"));
  // A form with only wxTitle gives card true and settings false, so the switches stay untouched.
  // One with wxTitle and member runs both parts. One with none of these fields counts as settings
  // and then has to pass the checks for member and service.
  const bool settings = !card || c.form().has(QStringLiteral("member"));
  // Both rights are checked before anything is changed. A form that carries both parts needs both
  // pages, and lacking either one refuses the whole request.
  if (settings)
    if (const auto refused = pageRefusal(c.ctx, *m, Functions::SettingWxMain)) return *refused;
  if (card)
    if (const auto refused = pageRefusal(c.ctx, *m, Functions::WechatShareSetting)) return *refused;
  auto account = wxAccountOf(c, *m);
  if (!account) return envelope(code::kEmpty, QStringLiteral("该店铺未设置微信公众号"));
  // The edits go into a copy of the stored record, because replace below writes the whole record:
  // the menu, the other page's fields and the id would be lost if it were built anew.
  Json record = account->json;
  if (settings) {
    const auto member = needBool(c.form(), QStringLiteral("member"), QStringLiteral("是否允许微信创建会员"));
    if (!member) return member.failure();
    const auto service = needBool(c.form(), QStringLiteral("service"), QStringLiteral("是否显示服务"));
    if (!service) return service.failure();
    // The welcome text may be cleared; it is kept as sent.
    const QString welcome = c.form().text(QStringLiteral("welcome")).value_or(QString());
    if (welcome.size() > kMaxWelcome) return badRequest(QStringLiteral("微信欢迎语不能超过%1个字").arg(kMaxWelcome));
    record["member"] = *member;
    record["showService"] = *service;
    record["welcome"] = toStd(welcome);
  }
  // The three card fields are written together: one left out of the form is read as empty text and
  // overwrites the stored value. An empty wxImg is accepted and means a card without a picture
  // address.
  if (card) {
    const QString title = c.form().text(QStringLiteral("wxTitle")).value_or(QString());
    const QString desc = c.form().text(QStringLiteral("wxDesc")).value_or(QString());
    const QString img = c.form().text(QStringLiteral("wxImg")).value_or(QString());
    if (title.size() > 20 || desc.size() > 300) return badRequest(QStringLiteral("分享卡片内容过长"));
    if (!img.isEmpty() && !img.startsWith(QLatin1String("http"))) return badRequest(QStringLiteral("图片地址无效"));
    record["wxTitle"] = toStd(title);
    record["wxDesc"] = toStd(desc);
    record["wxImg"] = toStd(img);
  }
  // Reached only when each part sent has passed its checks, so a bad card leaves the switches of
  // the same form unsaved too.
  c.ctx.db.transaction([&] { c.ctx.records.replace(internal_module::kWxAccount, account->id, record); });
  return objectAnswer(record, QStringLiteral("保存成功"));
}

// The official account's menu (`menu`, a {"menu":{"button":[...]}} text) and the buttons
// removed from it (`extra`, an array text or "null"), kept as sent in the account record;
// only for the caller's own account (`cloudId`) and with the right to change the settings.
Json saveMenu(AccountCall& c) {
  const auto m = wxCaller(c);
  if (!m) return envelope(code::kForbidden, QStringLiteral("无权修改该店铺的公众号菜单"));
  const auto owner = needInt(c.form(), QStringLiteral("cloudId"), QStringLiteral("账号编号"));
  if (!owner) return owner.failure();
  // cloudId is compared with the account's id here, not with the chain of the store as in the
  // agreements and replies. The session can be dereferenced because wxCaller gave a membership.
  if (*owner != c.session->accountId) return envelope(code::kForbidden, QStringLiteral("无权修改该账号的公众号菜单"));
  if (const auto refused = pageRefusal(c.ctx, *m, Functions::SettingWxMenuMain)) return *refused;
  auto account = wxAccountOf(c, *m);
  if (!account) return envelope(code::kEmpty, QStringLiteral("该店铺未设置微信公众号"));
  const auto menu = needJson(c.form(), QStringLiteral("menu"), QStringLiteral("菜单"));
  if (!menu) return menu.failure();
  // Stays null unless the object, its "menu" and the "button" inside are all present; each level
  // is checked before it is indexed. One to three top-level buttons pass, so
  // {"menu":{"button":[]}} is refused as a format error.
  const Json* buttons = nullptr;
  if (menu->is_object() && menu->contains("menu") && (*menu)["menu"].is_object() && (*menu)["menu"].contains("button"))
    buttons = &(*menu)["menu"]["button"];
  if (!buttons || !buttons->is_array() || buttons->empty() || buttons->size() > 3)
    return badRequest(QStringLiteral("菜单格式错误"));
  const auto extra = needJson(c.form(), QStringLiteral("extra"), QStringLiteral("回收的菜单"));
  if (!extra) return extra.failure();
  if (!extra->is_null() && !extra->is_array()) return badRequest(QStringLiteral("回收的菜单格式错误"));
  Json record = account->json;
  // The parsed values served only the checks. The record takes the form's own text, so both fields
  // are stored as strings and not as nested JSON.
  record["menu"] = toStd(c.form().text(QStringLiteral("menu")).value_or(QString()));
  record["extraInfos"] = toStd(c.form().text(QStringLiteral("extra")).value_or(QString()));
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
    // The test for a positive number keeps bossid 0 from matching a store whose cloudId is 0. For
    // chain 7 the address ends in qrcode/store_7.png.
    if (store && store->cloudId == *boss && *boss > 0)
      return okEnvelope(c.ctx.storeBaseUrl + QStringLiteral("qrcode/store_%1.png").arg(*boss));
  }
  return envelope(code::kForbidden, QStringLiteral("无权查看该店铺的微信二维码"));
}

// ---- the recharge agreement ----------------------------------------------------------------
// The agreement members confirm at a recharge in the shop, one list per chain.

const QString kAgreementModule = QStringLiteral("wxhagreement");

// The caller's chain, when the caller may change the store's settings there; a change needs
// the page of the WeChat shop that edits the agreements too.
std::optional<qint64> agreementChain(AccountCall& c, Json& refusal, bool change = true) {
  // Each path that returns no chain first fills refusal, and the callers send it back unchanged;
  // on success refusal stays untouched. A new early return here must set it too, or the client
  // gets a null answer.
  const auto m = wxCaller(c);
  const auto store = m ? c.ctx.records.get(QStringLiteral("store"), m->storeId) : std::nullopt;
  if (!m || !store) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权访问该店铺的用户协议"));
    return std::nullopt;
  }
  if (!memberHolds(c.ctx, *m, AllAuth::store_options)) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权进行“修改店内设置”"));
    return std::nullopt;
  }
  // With change false the condition holds an empty optional and the page is not asked for, so
  // listAgreements needs only the store_options right.
  if (const auto refused = change ? pageRefusal(c.ctx, *m, Functions::WechatAppointment) : std::nullopt) {
    refusal = *refused;
    return std::nullopt;
  }
  return store->cloudId;
}

Json listAgreements(AccountCall& c) {
  Json refusal;
  const auto chain = agreementChain(c, refusal, false);
  if (!chain) return refusal;
  return itemsAnswer(jsonOf(c.ctx.records.list(kAgreementModule, {RecordScope::Kind::Chain, 0, *chain})));
}

// `id` (0: a new one), `title`, `content`, `always`, `type` "Recharge".
Json saveAgreement(AccountCall& c) {
  Json refusal;
  const auto chain = agreementChain(c, refusal);
  if (!chain) return refusal;
  const auto title = needText(c.form(), QStringLiteral("title"), QStringLiteral("协议标题"));
  if (!title) return title.failure();
  const auto content = needText(c.form(), QStringLiteral("content"), QStringLiteral("协议内容"));
  if (!content) return content.failure();
  if (title->size() > 100 || content->size() > 1000) return badRequest(QStringLiteral("协议内容过长"));
  const auto always = needBool(c.form(), QStringLiteral("always"), QStringLiteral("是否总是提醒"));
  if (!always) return always.failure();
  if (c.form().text(QStringLiteral("type")).value_or(QString()) != QLatin1String("Recharge"))
    return badRequest(QStringLiteral("协议类型无效"));
  // A missing, zero or negative id means a new agreement; only a positive one takes the path that
  // replaces a row.
  const qint64 id = c.form().integer(QStringLiteral("id")).value_or(0);
  // The record is built anew for an edit as well, so cdate then becomes the time of the edit and
  // no field of the old row survives.
  Json record{{"title", toStd(*title)}, {"content", toStd(*content)}, {"always", *always}, {"type", "Recharge"},
              {"cloudId", *chain}, {"cdate", toStd(c.ctx.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))}};
  if (id > 0) {
    const auto row = c.ctx.records.get(kAgreementModule, id);
    // The row is fetched by id alone, and the id comes from the client. Comparing cloudId keeps
    // one chain from changing another's agreement, and both cases give the same answer.
    if (!row || row->cloudId != *chain) return envelope(code::kEmpty, QStringLiteral("用户协议不存在"));
    record["id"] = id;
    c.ctx.db.transaction([&] { c.ctx.records.replace(kAgreementModule, id, record); });
    return objectAnswer(record, QStringLiteral("修改成功"));
  }
  Json stored;
  // Store 0 with the chain's id files the row under the chain, where the chain-wide list finds it.
  // The answer uses the stored record, since record has been moved from.
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(kAgreementModule, 0, *chain, std::move(record)); });
  return objectAnswer(stored, QStringLiteral("添加成功"));
}

Json deleteAgreement(AccountCall& c) {
  Json refusal;
  const auto chain = agreementChain(c, refusal);
  if (!chain) return refusal;
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("协议编号"));
  if (!id) return id.failure();
  const auto row = c.ctx.records.get(kAgreementModule, *id);
  if (!row || row->cloudId != *chain) return envelope(code::kEmpty, QStringLiteral("用户协议不存在"));
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(kAgreementModule, row->id, row->json); });
  return okEnvelope(QStringLiteral("删除成功"));
}

// ---- the automatic replies ----------------------------------------------------------------
// Keyword replies of the chain's official account; the one without a keyword is the universal
// reply. The form says `keyword`, the record `keyWord`.

const QString kReplyModule = QStringLiteral("wxreply");
constexpr int kMaxReplyKeyword = 30;
constexpr int kMaxReplyContent = 500;

// Works like agreementChain, with refusal filled on each path without a chain, but reading and
// changing need the same page.
std::optional<qint64> replyChain(AccountCall& c, Json& refusal) {
  const auto m = wxCaller(c);
  const auto store = m ? c.ctx.records.get(QStringLiteral("store"), m->storeId) : std::nullopt;
  if (!m || !store) {
    refusal = envelope(code::kForbidden, QStringLiteral("无权访问该店铺的自动回复"));
    return std::nullopt;
  }
  // The replies are kept from the WeChat settings page.
  if (const auto refused = pageRefusal(c.ctx, *m, Functions::SettingWxMain)) {
    refusal = *refused;
    return std::nullopt;
  }
  return store->cloudId;
}

Json listReplies(AccountCall& c) {
  Json refusal;
  const auto chain = replyChain(c, refusal);
  if (!chain) return refusal;
  return itemsAnswer(jsonOf(c.ctx.records.list(kReplyModule, {RecordScope::Kind::Chain, 0, *chain})));
}

// Creating and updating share the checks and the new record; update only decides whether an
// existing row is replaced or a row is added.
Json saveReply(AccountCall& c, bool update) {
  Json refusal;
  const auto chain = replyChain(c, refusal);
  if (!chain) return refusal;
  const auto content = needText(c.form(), QStringLiteral("content"), QStringLiteral("微信回复内容"));
  if (!content) return content.failure();
  // Trimming comes before the length check, so outer blanks do not count towards the 30. A keyword
  // of blanks alone becomes empty, which makes the row a universal reply.
  const QString keyword = c.form().text(QStringLiteral("keyword")).value_or(QString()).trimmed();
  if (keyword.size() > kMaxReplyKeyword) return badRequest(QStringLiteral("关键词不能超过%1个字").arg(kMaxReplyKeyword));
  if (content->size() > kMaxReplyContent)
    return badRequest(QStringLiteral("微信回复内容不能超过%1个字").arg(kMaxReplyContent));
  Json record{{"vs", true}, {"cloudId", *chain}, {"content", toStd(*content)}, {"keyWord", toStd(keyword)}};
  if (update) {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("回复编号"));
    if (!id) return id.failure();
    const auto row = c.ctx.records.get(kReplyModule, *id);
    // The id may belong to another chain, so the row's cloudId must match before it is replaced.
    if (!row || row->cloudId != *chain) return envelope(code::kEmpty, QStringLiteral("自动回复不存在"));
    // The universal reply's entry sends no keyword: it keeps none.
    if (!c.form().has(QStringLiteral("keyword"))) record["keyWord"] = row->json.value("keyWord", Json(""));
    // replace receives a freshly built record, so the id has to be put back for the stored row and
    // the answer to carry it.
    record["id"] = *id;
    c.ctx.db.transaction([&] { c.ctx.records.replace(kReplyModule, *id, record); });
    return objectAnswer(record, QStringLiteral("修改成功"));
  }
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(kReplyModule, 0, *chain, std::move(record)); });
  return objectAnswer(stored, QStringLiteral("添加成功"));
}

Json deleteReply(AccountCall& c) {
  Json refusal;
  const auto chain = replyChain(c, refusal);
  if (!chain) return refusal;
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("回复编号"));
  if (!id) return id.failure();
  const auto row = c.ctx.records.get(kReplyModule, *id);
  if (!row || row->cloudId != *chain) return envelope(code::kEmpty, QStringLiteral("自动回复不存在"));
  // The row is marked and not erased, and its last content is handed over with the mark.
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(kReplyModule, row->id, row->json); });
  return okEnvelope(QStringLiteral("删除成功"));
}

}  // namespace

// Binds the handlers to their endpoints. The lambdas for creating and updating a reply exist to
// fix saveReply's second argument, as a route takes a handler with the call alone.
void registerWxApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kWxQueryreplylist, listReplies);
  routes.add(endpoints::account::kWxCreatereply, [](AccountCall& c) { return saveReply(c, false); });
  routes.add(endpoints::account::kWxUpdatereply, [](AccountCall& c) { return saveReply(c, true); });
  routes.add(endpoints::account::kWxDeletereply, deleteReply);
  routes.add(endpoints::account::kWxQueryoption, queryOption);
  routes.add(endpoints::account::kWxSetoption, setOption);
  routes.add(endpoints::account::kAuthSavewxmenuinfo, saveMenu);
  routes.add(endpoints::account::kWxQueryuseragreementlist, listAgreements);
  routes.add(endpoints::account::kWxAddorupdateagreement, saveAgreement);
  routes.add(endpoints::account::kWxDeleteuseragreement, deleteAgreement);
  // The member's binding code: the address of a picture the stand-in draws on request.
  routes.add(endpoints::account::kWxCreatewxbindcustomerqrcode, [](AccountCall& c) -> Json {
    const auto id = needInt(c.req.form, QStringLiteral("customerId"), QStringLiteral("会员编号"));
    if (!id) return id.failure();
    return objectAnswer(toStd(c.ctx.storeBaseUrl + QStringLiteral("qrcode/customer_%1.png").arg(*id)));
  });
  routes.add(endpoints::account::kWxQuerywxqr, queryWxQr);
}

}  // namespace tallora::standin
