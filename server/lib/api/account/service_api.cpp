#include "lib/api/account/service_api.h"

#include <algorithm>

#include "core/endpoints/account/service_endpoints.h"
#include "core/enums/zelra.h"
#include "lib/api/call.h"

namespace tallora::standin {

namespace {

const QString kFeedback = QStringLiteral("_feedback");
constexpr int kMaxFeedback = 5000;

// The published clients the update endpoints know: this client's three deployed versions
// and one not yet deployed, and one of the older PC client. The running test build is
// 10100 (build number 100).
QList<Json> updates() {
  const auto row = [](int id, qint64 vc, const char* version, const char* ut, bool deployed, const char* note,
                      const char* description) {
    return Json{{"id", id},
                {"vc", vc},
                {"version", version},
                {"url", "https://dl.example.com/tallora/ZELTO_" + std::string(version) + ".zip"},
                {"note", note},
                {"ut", ut},
                {"md5", ""},
                {"forced", false},
                {"deployed", deployed},
                {"description", description}};
  };
  return {row(1, 10080, "1.0.80", "DESKTOP_WINDOWS_CLIENT", true, "首个电脑通用版", "首个电脑通用版：开单、结账、会员管理。"),
          row(2, 10090, "1.0.90", "DESKTOP_WINDOWS_CLIENT", true, "排钟改进", "排钟：轮钟与点钟分开显示。\n修正若干问题。"),
          row(3, 10100, "1.1.0", "DESKTOP_WINDOWS_CLIENT", true, "盲用模式", "新增盲用无障碍模式与快捷键设置。"),
          row(4, 10110, "1.1.1", "DESKTOP_WINDOWS_CLIENT", false, "测试中", "尚未发布。"),
          row(5, 30000, "3.0.0", "PC_CLIENT", true, "旧版电脑端", "旧版电脑端客户端。")};
}

const EnumFields& updateEnums() {
  static const EnumFields fields{{QStringLiteral("ut"), enumNames<UpdateType>()}};
  return fields;
}

// The newest deployed record of the kind named by `ut`; none when it has none.
Json checkUpdate(AccountCall& c) {
  const auto ut = needText(c.form(), QStringLiteral("ut"), QStringLiteral("客户端类型"));
  if (!ut) return ut.failure();
  std::optional<Json> newest;
  for (const Json& r : updates())
    if (r.value("deployed", false) && r.value("ut", std::string()) == ut->toStdString() &&
        (!newest || jsonInt(r, "vc") > jsonInt(*newest, "vc")))
      newest = r;
  if (!newest) return okEnvelope();
  return objectAnswer(*newest);
}

// The records that meet the criteria, the highest version first (the log's only order).
Json updateList(AccountCall& c) {
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return badRequest(QStringLiteral("查询条件格式错误"));
  QList<Json> rows;
  for (const Json& r : updates())
    if (criteria->matches(r, &updateEnums())) rows << r;
  std::sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) { return jsonInt(a, "vc") > jsonInt(b, "vc"); });
  Json items = Json::array();
  for (const Json& r : rows) items.push_back(r);
  return itemsAnswer(items);
}

// The maker's notices to every shop.
Json sysNotices(AccountCall&) {
  Json items = Json::array();
  // 1 March and 18 June 2024, ten o'clock in Shanghai.
  items.push_back(Json{{"id", 2},
                       {"title", "系统升级通知"},
                       {"content", "本周日凌晨2点至4点进行系统升级，期间云服务暂停使用。"},
                       {"cdate", 1718676000000LL},
                       {"expireTime", 0},
                       {"vs", false}});
  items.push_back(Json{{"id", 1},
                       {"title", "春节服务安排"},
                       {"content", "春节期间客服热线照常值班，如有问题请在问题反馈中留言。"},
                       {"cdate", 1709258400000LL},
                       {"expireTime", 0},
                       {"vs", false}});
  return itemsAnswer(items);
}

QList<StoredRecord> feedbackOf(AccountCall& c) {
  return c.ctx.records.list(kFeedback, {RecordScope::Kind::Chain, 0, c.session->accountId});
}

// The first message of each of the caller's topics.
Json feedbackSummary(AccountCall& c) {
  Json items = Json::array();
  for (const StoredRecord& r : feedbackOf(c))
    if (jsonInt(r.json, "topic") == r.id) items.push_back(r.json);
  return itemsAnswer(items);
}

// Every message of one of the caller's topics, questions and answers in order.
Json feedbackTopic(AccountCall& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("问题编号"));
  if (!id) return id.failure();
  Json items = Json::array();
  for (const StoredRecord& r : feedbackOf(c))
    if (jsonInt(r.json, "topic") == *id) items.push_back(r.json);
  return itemsAnswer(items);
}

// A new topic (no `id`) or a further question in one of the caller's topics.
Json feedbackCreate(AccountCall& c) {
  // Blanks are a message too: only a missing or empty text is refused.
  const QString content = c.form().text(QStringLiteral("content")).value_or(QString());
  if (content.isEmpty()) return missingField(QStringLiteral("缺少反馈内容"));
  if (content.size() > kMaxFeedback) return badRequest(QStringLiteral("反馈内容过长"));
  qint64 topic = 0;
  const QString idText = c.form().text(QStringLiteral("id")).value_or(QString()).trimmed();
  if (!idText.isEmpty() && idText != QLatin1String("null")) {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("问题编号"));
    if (!id) return id.failure();
    const auto first = c.ctx.records.get(kFeedback, *id);
    if (!first || first->cloudId != c.session->accountId || jsonInt(first->json, "topic") != *id)
      return envelope(code::kForbidden, QStringLiteral("问题不存在"));
    topic = *id;
  }
  const auto account = c.ctx.accounts.byId(c.session->accountId);
  addFeedback(c.ctx, c.session->accountId, topic, account ? account->name : QString(), content, false, c.ctx.nowMs());
  return okEnvelope(QStringLiteral("提交成功"));
}

// The maker's telephone rows; the client adds its QQ groups and web page itself.
Json contactRows(AccountCall&) {
  Json items = Json::array();
  items.push_back(Json{{"id", 1}, {"name", "客服热线"}, {"tel", "400-820-1234"}, {"type", 0}, {"vs", false}});
  items.push_back(Json{{"id", 2},
                       {"name", "技术支持"},
                       {"tel", "021-5555-0100"},
                       {"type", 0},
                       {"vs", false},
                       {"content", "工作日 9:00-18:00"}});
  return itemsAnswer(items);
}

}  // namespace

qint64 addFeedback(StandinContext& ctx, qint64 accountId, qint64 topicId, const QString& name, const QString& content,
                   bool reply, qint64 cdate) {
  Json message{{"vs", false},
               {"name", name.toStdString()},
               {"reply", reply},
               {"content", content.toStdString()},
               {"cdate", cdate},
               {"rdate", reply ? cdate : 0},
               {"unread", false},
               {"topic", topicId}};
  const Json stored = ctx.records.create(kFeedback, 0, accountId, message);
  const qint64 id = jsonInt(stored, "id");
  if (topicId == 0) {
    Json first = stored;
    first["topic"] = id;
    ctx.records.replace(kFeedback, id, first);
  }
  return id;
}

void registerAccountServiceApi(AccountRoutes& routes) {
  routes.add(endpoints::account::kUpdateCheckupdate, checkUpdate);
  routes.add(endpoints::account::kUpdateQuerylist, updateList);
  routes.add(endpoints::account::kNoticeQuerysysnoticelist, sysNotices);
  routes.add(endpoints::account::kFeedbackQuerysummarylist, feedbackSummary);
  routes.add(endpoints::account::kFeedbackQuerylist, feedbackTopic);
  routes.add(endpoints::account::kFeedbackCreate, feedbackCreate);
  routes.add(endpoints::account::kContractmeQuerylist, contactRows);
}

}  // namespace tallora::standin
