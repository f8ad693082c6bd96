#include "lib/api/join_api.h"

#include <QRegularExpression>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/enums/gender.h"
#include "core/enums/role.h"
#include "core/enums/zelto.h"

#include "lib/api/account/sms_api.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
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

// The applications of the store. The page asks for the open ones with "state=3" (the
// state's position), which is read as the comparison of the criteria grammar; any other
// criteria text is read as it stands.
Json listApplications(Call& c) {
  static const QRegularExpression byState(QStringLiteral(R"(^\s*state\s*=\s*(\d{1,2})\s*$)"));
  ApiRequest req{c.req.endpoint, {}, c.req.peer};
  for (const FormField& f : c.form().fields()) {
    const QRegularExpressionMatch m = byState.match(QString::fromUtf8(f.value));
    if (f.name == QLatin1String("criteria") && !f.isFile && m.hasMatch())
      req.form.add(f.name, QStringLiteral("({alias}.state = %1)").arg(m.captured(1)).toUtf8());
    else
      req.form.add(f);
  }
  Call read{c.ctx, c.routes, req, c.session, c.member, c.storeId, c.cloudId, c.store, c.module, c.op, c.info};
  return queryRecords(read, false);
}

// The store's decision on an open application (`id`): ADDED links the applicant's account
// to the employee `employeeid` (who has no login yet), REFUSED refuses it.
Json decideApplication(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("申请编号"));
  if (!id) return id.failure();
  const auto state = needText(c.form(), QStringLiteral("state"), QStringLiteral("状态"));
  if (!state) return state.failure();
  const bool accept = *state == enumNameQ(ApplicationState::ADDED);
  if (!accept && *state != enumNameQ(ApplicationState::REFUSED)) return badRequest(QStringLiteral("状态无效"));
  const auto application = ownRecord(c, *id);
  if (!application) return application.failure();
  if (jsonText(application->json, "state") != enumNameQ(ApplicationState::NOT_HANDLED))
    return badRequest(QStringLiteral("该申请已处理"));
  Json decided = application->json;
  decided["state"] = toStd(*state);
  if (!accept) {
    c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, application->id, decided); });
    return changed(c, objectAnswer(decided, QStringLiteral("已拒绝")));
  }
  const auto employeeId = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工编号"));
  if (!employeeId) return employeeId.failure();
  const auto employee = ownRecord(c, QStringLiteral("employee"), *employeeId);
  if (!employee) return employee.failure();
  if (!employee->json.value("cloudId", Json()).is_null()) return badRequest(QStringLiteral("该员工已关联其他账号"));
  const qint64 accountId = jsonInt(application->json, "accountId");
  const auto account = c.ctx.accounts.byId(accountId);
  if (!account) return envelope(code::kEmpty, QStringLiteral("申请人的账号不存在"));
  if (c.ctx.accounts.membership(accountId, c.storeId)) return badRequest(QStringLiteral("申请人已是本店员工"));
  Json linked = employee->json;
  linked["cloudId"] = accountId;
  linked["login"] = toStd(account->login);
  decided["bindEname"] = linked.value("name", Json());
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("employee"), employee->id, linked);
    c.ctx.records.replace(c.module, application->id, decided);
    c.ctx.accounts.addMembership({accountId, c.storeId, jsonText(linked, "role"), employee->id});
  });
  return changed(c, objectAnswer(decided, QStringLiteral("关联成功")), c.info.changeBits | change::kEmployees, false);
}

// The caller leaves the store (`id`: the caller's own employee record there): the account
// loses its place in the store, the employee record stays, without a login. The boss owns
// the store and cannot leave it.
Json unlinkEmployee(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("员工编号"));
  if (!id) return id.failure();
  if (c.member.role == enumNameQ(RoleEnum::BOSS)) return badRequest(QStringLiteral("老板不能退出自己的店面"));
  if (c.member.employeeId == 0 || c.member.employeeId != *id)
    return failure(code::kForbidden, QStringLiteral("只能退出本人所在的店面"));
  const auto employee = ownRecord(c, QStringLiteral("employee"), *id);
  if (!employee) return employee.failure();
  Json unlinked = employee->json;
  unlinked["cloudId"] = nullptr;
  unlinked["login"] = nullptr;
  c.ctx.db.transaction([&] {
    c.ctx.records.replace(QStringLiteral("employee"), employee->id, unlinked);
    c.ctx.db.run(QStringLiteral("DELETE FROM memberships WHERE account_id = ? AND store_id = ?"),
                 {c.member.accountId, c.storeId});
  });
  return changed(c, okEnvelope(QStringLiteral("退出成功")), change::kEmployees, false);
}

}  // namespace

void registerJoinApi(StoreRoutes& routes) {
  routes.addBeforeStore(endpoints::kStoreQuerylist, storesOfCloud);
  routes.addBeforeStore(endpoints::kEmployeeBind, bindEmployee);
  routes.addBeforeStore(endpoints::kApplicantCreate, createApplication);
  // Every member may leave a store but the boss; the handler checks who.
  routes.add(endpoints::kEmployeeUnlink, unlinkEmployee, kAnyMember);

  // The store's side of the applications is the page of join applications.
  static const EnumFields applicantEnums{{QStringLiteral("state"), enumNames<ApplicationState>()},
                                         {QStringLiteral("gender"), enumNames<Gender>()}};
  routes.describe(QStringLiteral("applicant"), {.enums = &applicantEnums, .writePage = Functions::ApplicationMain});
  routes.add(endpoints::kApplicantQuerylist, listApplications, {.page = Functions::ApplicationMain});
  routes.add(endpoints::kApplicantUpdatestate, decideApplication, {.page = Functions::ApplicationMain});
  routes.add(endpoints::kApplicantDelete, deleteRecord, {.page = Functions::ApplicationMain});
}

}  // namespace tallora::standin
