#include "lib/api/join_api.h"

#include <QRegularExpression>

#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"
#include "lib/criteria.h"

namespace tallora::standin {

namespace {

constexpr int kNoSuchEmployee = 9003;  // the client then offers the join application

std::optional<StoredRecord> storeRecord(StandinContext& ctx, qint64 id) {
  return ctx.records.get(QStringLiteral("store"), id);
}

// What a stranger may see of a store: enough to recognise it.
Json publicStore(const StoredRecord& s) {
  Json j = Json::object();
  for (const char* key : {"item", "shopName", "tel", "location", "address", "sdate", "yuyueStart", "yuyueEnd"})
    if (s.json.contains(key)) j[key] = s.json[key];
  j["id"] = s.id;
  j["cloudId"] = s.cloudId;
  return j;
}

// The stores of the chain the criteria name ("cloudId = N"); no other list is open here.
Json storesOfCloud(Call& c) {
  const QString text = c.form().text(QStringLiteral("criteria")).value_or(QString());
  static const QRegularExpression cloudEq(QStringLiteral("cloudId\\s*=\\s*'?(\\d+)'?"));
  const QRegularExpressionMatch m = cloudEq.match(text);
  if (!m.hasMatch()) return missingField(QStringLiteral("缺少连锁编号"));
  QString error;
  const auto criteria = Criteria::parse(text, &error);
  if (!criteria) return badRequest(QStringLiteral("查询条件格式错误：") + error);
  Json items = Json::array();
  const qint64 cloudId = m.captured(1).toLongLong();
  for (const StoredRecord& s : c.ctx.records.list(QStringLiteral("store"), {RecordScope::Kind::Chain, 0, cloudId}))
    if (criteria->matches(s.json)) items.push_back(publicStore(s));
  return itemsAnswer(std::move(items));
}

// Binds the caller's account to the store's employee with that phone who has no login yet;
// the code sent to the phone (ct 3) proves the phone is the caller's.
Json bindEmployee(Call& c) {
  const auto mobile = needText(c.form(), QStringLiteral("mobile"), QStringLiteral("手机号"));
  if (!mobile) return mobile.failure();
  const auto code = needText(c.form(), QStringLiteral("code"), QStringLiteral("验证码"));
  if (!code) return code.failure();
  const auto storeId = needInt(c.form(), QStringLiteral("storeid"), QStringLiteral("店面编号"));
  if (!storeId) return storeId.failure();
  const auto accountId = intOr(c.form(), QStringLiteral("accountid"), c.session.accountId, QStringLiteral("账号编号"));
  if (!accountId) return accountId.failure();
  // Only the caller's own account can be bound, and only with the caller's own phone.
  const auto account = c.ctx.accounts.byId(c.session.accountId);
  if (*accountId != c.session.accountId || !account || account->login != *mobile)
    return envelope(code::kForbidden, QStringLiteral("只能绑定本人的账号"));
  const auto store = storeRecord(c.ctx, *storeId);
  if (!store) return envelope(code::kEmpty, QStringLiteral("该店面不存在"));
  if (!takeVerifyCode(c.ctx, *mobile, 3, *code)) return envelope(code::kBadRequest, QStringLiteral("验证码错误"));

  for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), {RecordScope::Kind::Store, *storeId, 0})) {
    const bool unbound = e.json.value("cloudId", Json()).is_null();
    if (jsonText(e.json, "tel") != *mobile || !unbound || jsonFlag(e.json, "leaved")) continue;
    Json bound = e.json;
    bound["cloudId"] = c.session.accountId;
    bound["login"] = toStd(*mobile);
    c.ctx.db.transaction([&] {
      c.ctx.records.replace(QStringLiteral("employee"), e.id, bound);
      c.ctx.accounts.addMembership({c.session.accountId, *storeId, jsonText(e.json, "role"), e.id});
    });
    return okEnvelope(QStringLiteral("验证成功"));
  }
  return envelope(kNoSuchEmployee, QStringLiteral("该店没有使用此手机号的员工，请提交入店申请"));
}

// The application, kept in the store for its boss: the fields the applicant gave, the
// caller's account and the time; the state is the store's to set.
Json createApplication(Call& c) {
  const auto storeId = needInt(c.form(), QStringLiteral("storeid"), QStringLiteral("店面编号"));
  if (!storeId) return storeId.failure();
  const auto applicant = needJson(c.form(), QStringLiteral("applicant"), QStringLiteral("申请信息"));
  if (!applicant) return applicant.failure();
  if (!applicant->is_object()) return badRequest(QStringLiteral("申请信息格式错误"));
  const auto store = storeRecord(c.ctx, *storeId);
  if (!store) return envelope(code::kEmpty, QStringLiteral("该店面不存在"));
  const QString name = jsonText(*applicant, "name");
  const QString tel = jsonText(*applicant, "tel");
  if (name.isEmpty() || tel.isEmpty()) return missingField(QStringLiteral("请输入姓名和电话号码"));
  Json record = Json::object();
  for (const char* key : {"name", "tel", "identity", "gender", "location", "address", "remark"})
    record[key] = applicant->value(key, Json());
  record["accountId"] = c.session.accountId;
  record["storeId"] = *storeId;
  record["cdate"] = c.ctx.nowMs();
  record["state"] = "NOT_HANDLED";
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(QStringLiteral("applicant"), *storeId, store->cloudId, record); });
  // The answer leaves the identity-card number out: it was only for the boss.
  stored.erase("identity");
  return objectAnswer(std::move(stored), QStringLiteral("申请成功"));
}

}  // namespace

void registerJoinApi(StoreRoutes& routes) {
  routes.addBeforeStore(QStringLiteral("store/querylist"), storesOfCloud);
  routes.addBeforeStore(QStringLiteral("employee/bind"), bindEmployee);
  routes.addBeforeStore(QStringLiteral("applicant/create"), createApplication);
}

}  // namespace tallora::standin
