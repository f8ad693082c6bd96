#include "lib/store_api.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "core/enums/enum_traits.h"
#include "core/enums/role.h"
#include "lib/context.h"
#include "lib/criteria.h"
#include "lib/envelope.h"
#include "lib/module_catalog.h"

namespace tallora::standin {

namespace {

constexpr int kDefaultPageSize = 20;
constexpr int kMaxPageSize = 1000;
constexpr int kMaxOptionsPerSave = 1000;

// Form fields that carry the session and the list controls, never record data.
bool isControlField(const QString& name) {
  static const QStringList names{QStringLiteral("token"),    QStringLiteral("storeid"),
                                 QStringLiteral("nan_storeid"), QStringLiteral("criteria"),
                                 QStringLiteral("order"),    QStringLiteral("page"),
                                 QStringLiteral("pageSize"), QStringLiteral("pagesize")};
  return names.contains(name);
}

bool isIdentifier(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return re.match(s).hasMatch();
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

Json badRequest(const QString& why) { return envelope(code::kBadRequest, why); }

std::optional<Json> parseJsonText(const QString& text) {
  Json j = parseJsonLenient(text.toStdString());
  if (j.is_discarded()) return std::nullopt;
  return j;
}

qint64 jsonInt(const Json& j, const char* key, qint64 fallback = 0) {
  if (!j.is_object()) return fallback;
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_number()) return it->get<qint64>();
  if (it->is_string()) {
    bool ok = false;
    const qint64 v = toQString(it->get<std::string>()).toLongLong(&ok);
    return ok ? v : fallback;
  }
  return fallback;
}

QString jsonText(const Json& j, const char* key) {
  if (!j.is_object()) return {};
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

// An option record as a save sends it: {"key": text, "value": text, "cloudId": …}.
std::optional<StoredOption> optionFrom(const Json& j, QString* error) {
  if (!j.is_object()) {
    *error = QStringLiteral("设置项须是对象");
    return std::nullopt;
  }
  StoredOption o;
  o.key = jsonText(j, "key");
  if (o.key.isEmpty() || o.key.size() > 256) {
    *error = QStringLiteral("设置项缺少有效的 key");
    return std::nullopt;
  }
  if (const auto it = j.find("value"); it != j.end() && !it->is_null())
    o.value = it->is_string() ? toQString(it->get<std::string>()) : toQString(dumpJson(*it));
  return o;
}

Json optionJson(const StoredOption& o, std::optional<qint64> cloudId) {
  Json j = Json::object();
  j["key"] = toStd(o.key);
  j["value"] = o.value ? Json(toStd(*o.value)) : Json();
  j["cloudId"] = cloudId ? Json(*cloudId) : Json();
  return j;
}

struct ListControls {
  std::optional<Criteria> criteria;
  QString orderField;
  bool descending = false;
  qint64 page = -1;
  qint64 pageSize = kDefaultPageSize;
};

std::optional<ListControls> listControls(const FormData& form, Json* failure) {
  ListControls lc;
  QString error;
  lc.criteria = Criteria::parse(form.text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!lc.criteria) {
    *failure = badRequest(QStringLiteral("查询条件格式错误：") + error);
    return std::nullopt;
  }
  const QString orderText = form.text(QStringLiteral("order")).value_or(QString()).trimmed();
  if (!orderText.isEmpty()) {
    const auto order = parseJsonText(orderText);
    if (!order || !order->is_object()) {
      *failure = badRequest(QStringLiteral("排序格式错误"));
      return std::nullopt;
    }
    lc.orderField = jsonText(*order, "field");
    const qint64 direction = jsonInt(*order, "direction", -1);
    if (!isIdentifier(lc.orderField) || (direction != 0 && direction != 1)) {
      *failure = badRequest(QStringLiteral("排序格式错误"));
      return std::nullopt;
    }
    lc.descending = direction == 1;
  }
  if (form.has(QStringLiteral("page"))) {
    const auto page = form.integer(QStringLiteral("page"));
    if (!page || (*page != -1 && *page < 1)) {
      *failure = badRequest(QStringLiteral("页码无效"));
      return std::nullopt;
    }
    lc.page = *page;
  }
  for (const QString& name : {QStringLiteral("pageSize"), QStringLiteral("pagesize")}) {
    if (!form.has(name)) continue;
    const auto size = form.integer(name);
    if (!size || *size < 1 || *size > kMaxPageSize) {
      *failure = badRequest(QStringLiteral("每页条数无效"));
      return std::nullopt;
    }
    lc.pageSize = *size;
  }
  return lc;
}

// Filters, sorts and pages the rows into a list answer; 9004 when nothing is left.
Json listAnswer(QList<Json> rows, const ListControls& lc, const EnumFields* enums) {
  QList<Json> hits;
  for (auto& r : rows)
    if (lc.criteria->matches(r, enums)) hits.append(std::move(r));
  if (!lc.orderField.isEmpty()) {
    const std::string field = lc.orderField.toStdString();
    std::stable_sort(hits.begin(), hits.end(), [&](const Json& a, const Json& b) {
      const Json& x = a.contains(field) ? a[field] : Json();
      const Json& y = b.contains(field) ? b[field] : Json();
      const int c = compareForOrder(x, y);
      return lc.descending ? c > 0 : c < 0;
    });
  }
  const qint64 total = hits.size();
  Json j = okEnvelope();
  Json items = Json::array();
  if (lc.page == -1) {
    for (auto& h : hits) items.push_back(std::move(h));
  } else {
    const qint64 first = (lc.page - 1) * lc.pageSize;
    for (qint64 i = first; i < total && i < first + lc.pageSize; ++i) items.push_back(hits[i]);
    const qint64 pages = (total + lc.pageSize - 1) / lc.pageSize;
    j["page"] = Json{{"page", lc.page},          {"pageSize", lc.pageSize},
                     {"hasNext", lc.page < pages}, {"hasPrev", lc.page > 1},
                     {"total", total},           {"pages", pages}};
  }
  if (items.empty()) return emptyEnvelope();
  j["items"] = std::move(items);
  return j;
}

Json itemsAnswer(Json items) {
  if (!items.is_array() || items.empty()) return emptyEnvelope();
  Json j = okEnvelope();
  j["items"] = std::move(items);
  return j;
}

Json objectAnswer(Json object, const QString& result = QString()) {
  Json j = okEnvelope(result);
  j["object"] = std::move(object);
  return j;
}

// The record that a create or update carries: the JSON field named after the module, or
// else the only field whose text is a JSON object. Nothing when the form has none.
std::optional<Json> jsonRecordField(const FormData& form, const QString& module, Json* failure) {
  if (const auto named = form.text(module)) {
    const auto j = parseJsonText(*named);
    if (!j || !j->is_object()) {
      *failure = badRequest(QStringLiteral("字段 %1 不是有效的记录").arg(module));
      return std::nullopt;
    }
    return j;
  }
  std::optional<Json> found;
  for (const auto& f : form.fields()) {
    if (f.isFile || isControlField(f.name)) continue;
    const QByteArray trimmed = f.value.trimmed();
    if (!trimmed.startsWith('{')) continue;
    const auto j = parseJsonText(QString::fromUtf8(trimmed));
    if (!j || !j->is_object()) continue;
    if (found) {
      *failure = badRequest(QStringLiteral("请求中有多条记录，无法确定要保存哪一条"));
      return std::nullopt;
    }
    found = j;
  }
  return found;
}

// A flat field as a JSON value like the one already stored under the same key.
Json flatValue(const QString& text, const Json& existing) {
  if (existing.is_boolean()) {
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  } else if (existing.is_number_integer()) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok) return v;
    const double d = text.toDouble(&ok);
    if (ok) return d;
  } else if (existing.is_number()) {
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok) return d;
  }
  return toStd(text);
}

// Finds the stored key that a flat field names; the pages send a few keys in lower case.
std::string storedKeyFor(const Json& record, const QString& name) {
  const std::string exact = name.toStdString();
  if (record.contains(exact)) return exact;
  for (auto it = record.begin(); it != record.end(); ++it)
    if (toQString(it.key()).compare(name, Qt::CaseInsensitive) == 0) return it.key();
  return exact;
}

}  // namespace

// ---- dispatch ---------------------------------------------------------------------------

Json StoreApi::handle(const ApiRequest& req) {
  Session* session = _ctx.sessions.find(req.form.text(QStringLiteral("token")).value_or(QString()));
  if (!session) return notLoggedInEnvelope();
  if (req.endpoint == QLatin1String("api/auth/login.do")) return storeLogin(req, *session);

  static const QRegularExpression endpointRe(QStringLiteral("^api/([a-z][a-z0-9]{0,31})/([A-Za-z0-9]{1,64})\\.do$"));
  const auto m = endpointRe.match(req.endpoint);
  if (!m.hasMatch()) return envelope(code::kUnknownOperation, QStringLiteral("暂不支持该操作"));

  // The store the call acts on: the form's store id, else the session's store.
  qint64 storeId = session->storeId;
  if (req.form.has(QStringLiteral("storeid"))) {
    const auto id = req.form.integer(QStringLiteral("storeid"));
    if (!id) return badRequest(QStringLiteral("店面编号无效"));
    storeId = *id;
  }
  const auto member = _ctx.accounts.membership(session->accountId, storeId);
  const auto store = _ctx.records.get(QStringLiteral("store"), storeId);
  if (!member || !store) return envelope(code::kForbidden, QStringLiteral("无权访问该店面"));
  session->storeId = storeId;
  session->cloudId = store->cloudId;

  Call c{req, *session, *member, storeId, store->cloudId, store->json, m.captured(1), m.captured(2)};
  const QString key = c.module + u'/' + c.op;
  if (key == QLatin1String("store/heartbeat")) return heartbeat(c);
  if (key == QLatin1String("store/getoptions")) return getOptions(c, OptionStore::Scope::Store);
  if (key == QLatin1String("op/getoptions")) return getOptions(c, OptionStore::Scope::Operator);
  if (key == QLatin1String("store/setoption")) return setOptions(c, OptionStore::Scope::Store, false);
  if (key == QLatin1String("store/setoptions")) return setOptions(c, OptionStore::Scope::Store, true);
  if (key == QLatin1String("op/setoption")) return setOptions(c, OptionStore::Scope::Operator, false);
  if (key == QLatin1String("op/setoptions")) return setOptions(c, OptionStore::Scope::Operator, true);
  if (key == QLatin1String("employee/getauthority")) return getAuthority(c, false);
  if (key == QLatin1String("employee/getroleauthority")) return getAuthority(c, true);
  if (key == QLatin1String("queue2/getcurrentqueue")) return currentQueue(c);
  if (key == QLatin1String("grade/queryallpriceswithsname"))
    return gradePrices(c, internal_module::kServicePrices, QStringLiteral("service"));
  if (key == QLatin1String("grade/queryallgoodpriceswithsname"))
    return gradePrices(c, internal_module::kGoodPrices, QStringLiteral("good"));
  if (key == QLatin1String("store/querylistbycloudid")) return storesOfChain(c);
  // The demo chain has no partner stores and no stock movements yet.
  if (key == QLatin1String("store/queryaliaslist") || key == QLatin1String("expense/querystatus"))
    return emptyEnvelope();
  return generic(c);
}

// ---- login and session ------------------------------------------------------------------

Json StoreApi::storeLogin(const ApiRequest& req, Session& session) {
  const QList<Membership> all = _ctx.accounts.memberships(session.accountId);
  std::optional<Membership> chosen;
  if (const auto wanted = req.form.integer(QStringLiteral("storeid"))) {
    for (const auto& m : all)
      if (m.storeId == *wanted) chosen = m;
  }
  if (!chosen && !all.isEmpty()) chosen = all.first();

  Json j = Json::object();
  j["result"] = "登录成功";
  j["code"] = code::kOk;
  Json stores = Json::array();
  for (const auto& m : all)
    if (const auto s = _ctx.records.get(QStringLiteral("store"), m.storeId)) stores.push_back(s->json);
  j["stores"] = std::move(stores);
  if (!chosen) return j;  // an account without a store: the client offers to open one

  const auto employee = employeeOf(*chosen);
  QString role = chosen->role;
  if (employee && !jsonText(*employee, "role").isEmpty()) role = jsonText(*employee, "role");
  j["role"] = toStd(role);
  j["serverDate"] = nowMs();
  const auto finance = _ctx.records.list(internal_module::kFinance,
                                         {RecordScope::Kind::Store, chosen->storeId, 0});
  j["finance"] = finance.isEmpty() ? Json() : finance.first().json;
  j["miniProgram"] = finance.isEmpty() ? 0 : jsonInt(finance.first().json, "miniProgram");
  const auto store = _ctx.records.get(QStringLiteral("store"), chosen->storeId);
  j["store"] = store ? store->json : Json();
  j["employee"] = employee ? *employee : Json();
  session.storeId = chosen->storeId;
  session.cloudId = store ? store->cloudId : 0;
  return j;
}

Json StoreApi::heartbeat(Call& c) {
  Json j = okEnvelope();
  j["cn"] = c.session.pendingBits;
  if (!c.session.pendingNotices.isEmpty()) {
    Json info = Json::object();
    for (auto it = c.session.pendingNotices.begin(); it != c.session.pendingNotices.end(); ++it)
      info[QString::number(it.key()).toStdString()] = toStd(it.value());
    j["notifyInfo"] = std::move(info);
  }
  c.session.pendingBits = 0;
  c.session.pendingNotices.clear();
  return j;
}

Json StoreApi::changed(Call& c, Json answer, qint64 bits, bool chainWide,
                       const QMap<qint64, QString>& notices) {
  _ctx.sessions.changed(c.storeId, c.cloudId, chainWide, bits, c.session.token, notices);
  answer["cn"] = bits;
  if (!notices.isEmpty()) {
    Json info = Json::object();
    for (auto it = notices.begin(); it != notices.end(); ++it)
      info[QString::number(it.key()).toStdString()] = toStd(it.value());
    answer["notifyInfo"] = std::move(info);
  }
  return answer;
}

std::optional<Json> StoreApi::employeeOf(const Membership& m) {
  const auto e = _ctx.records.get(QStringLiteral("employee"), m.employeeId);
  if (!e || e->storeId != m.storeId) return std::nullopt;
  return e->json;
}

QString StoreApi::operatorName(const Call& c) {
  const auto e = employeeOf(c.member);
  return e ? jsonText(*e, "name") : QString();
}

// ---- options and rights -----------------------------------------------------------------

Json StoreApi::getOptions(Call& c, OptionStore::Scope scope) {
  const bool op = scope == OptionStore::Scope::Operator;
  if (op && c.req.form.has(QStringLiteral("cloudid")) &&
      c.req.form.integer(QStringLiteral("cloudid")) != c.cloudId)
    return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的设置"));
  Json items = Json::array();
  for (const auto& o : _ctx.options.list(scope, op ? c.cloudId : c.storeId))
    items.push_back(optionJson(o, op ? std::optional<qint64>(c.cloudId) : std::nullopt));
  return itemsAnswer(std::move(items));
}

Json StoreApi::setOptions(Call& c, OptionStore::Scope scope, bool many) {
  const bool op = scope == OptionStore::Scope::Operator;
  if (op && c.req.form.has(QStringLiteral("cloudid")) &&
      c.req.form.integer(QStringLiteral("cloudid")) != c.cloudId)
    return envelope(code::kForbidden, QStringLiteral("无权修改其他连锁的设置"));
  const auto text = c.req.form.text(QStringLiteral("option"));
  if (!text) return envelope(code::kMissingField, QStringLiteral("缺少设置项"));
  const auto parsed = parseJsonText(*text);
  if (!parsed || (many ? !parsed->is_array() : !parsed->is_object()))
    return badRequest(QStringLiteral("设置项格式错误"));
  const Json list = many ? *parsed : Json::array({*parsed});
  if (list.size() > kMaxOptionsPerSave) return badRequest(QStringLiteral("设置项过多"));

  QList<StoredOption> options;
  for (const auto& item : list) {
    QString error;
    const auto o = optionFrom(item, &error);
    if (!o) return badRequest(error);
    options.append(*o);
  }
  const qint64 owner = op ? c.cloudId : c.storeId;
  _ctx.db.transaction([&] {
    for (const auto& o : options) _ctx.options.set(scope, owner, o);
  });
  return changed(c, okEnvelope(QStringLiteral("保存成功")),
                 op ? change::kOperatorOptions : change::kStoreOptions, op);
}

Json StoreApi::getAuthority(Call& c, bool byRole) {
  QString subject;
  if (byRole) {
    subject = c.req.form.text(QStringLiteral("role")).value_or(QString());
    if (!enumByName<RoleEnum>(subject)) return badRequest(QStringLiteral("角色无效"));
  } else {
    const auto id = c.req.form.integer(QStringLiteral("id"));
    if (!id) return envelope(code::kMissingField, QStringLiteral("缺少员工编号"));
    subject = QString::number(*id);
  }
  const auto map = _ctx.rights.get(c.storeId, byRole ? QStringLiteral("role") : QStringLiteral("employee"),
                                   subject);
  // The rights travel as the JSON text of the map; "{}" means no setting at this level.
  return objectAnswer(dumpJson(map.value_or(Json::object())));
}

// ---- start-up lists with their own shape ------------------------------------------------

Json StoreApi::currentQueue(Call& c) {
  QList<Json> queue;
  for (const auto& r : _ctx.records.list(QStringLiteral("employee"),
                                         {RecordScope::Kind::Store, c.storeId, c.cloudId})) {
    if (jsonText(r.json, "role") != QLatin1String("EMPLOYEE")) continue;
    Json e = r.json;
    if (!e.contains("description") || e["description"].is_null()) e["description"] = "空闲";
    queue.append(std::move(e));
  }
  std::stable_sort(queue.begin(), queue.end(), [](const Json& a, const Json& b) {
    return jsonInt(a, "lv", 1) < jsonInt(b, "lv", 1);
  });
  Json items = Json::array();
  for (auto& e : queue) items.push_back(std::move(e));
  return itemsAnswer(std::move(items));
}

Json StoreApi::gradePrices(Call& c, const QString& priceModule, const QString& itemModule) {
  const RecordScope chain{RecordScope::Kind::Chain, c.storeId, c.cloudId};
  QHash<qint64, QString> itemNames;
  for (const auto& r : _ctx.records.list(itemModule, chain)) itemNames.insert(r.id, jsonText(r.json, "name"));
  const auto prices = _ctx.records.list(priceModule, chain);
  Json items = Json::array();
  for (const auto& g : _ctx.records.list(QStringLiteral("grade"), chain)) {
    Json rows = Json::array();
    for (const auto& p : prices) {
      const qint64 pid = jsonInt(p.json, "pid");
      if (jsonInt(p.json, "gradeId") != g.id || !itemNames.contains(pid)) continue;
      rows.push_back(Json{{"pid", pid},
                          {"price", p.json.value("price", 0.0)},
                          {"points", jsonInt(p.json, "points")},
                          {"pname", toStd(itemNames.value(pid))}});
    }
    if (rows.empty()) continue;
    items.push_back(Json{{"gradeId", g.id},
                         {"gradeName", toStd(jsonText(g.json, "name"))},
                         {"priceGradeQueries", std::move(rows)}});
  }
  return itemsAnswer(std::move(items));
}

Json StoreApi::storesOfChain(Call& c) {
  for (const QString& name : {QStringLiteral("cloudId"), QStringLiteral("cloudid")}) {
    if (c.req.form.has(name) && c.req.form.integer(name) != c.cloudId)
      return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的店面"));
  }
  Json items = Json::array();
  for (const auto& m : _ctx.accounts.memberships(c.session.accountId)) {
    const auto s = _ctx.records.get(QStringLiteral("store"), m.storeId);
    if (s && s->cloudId == c.cloudId) items.push_back(s->json);
  }
  return itemsAnswer(std::move(items));
}

// ---- generic records --------------------------------------------------------------------

Json StoreApi::generic(Call& c) {
  if (c.op == QLatin1String("querylist")) return queryList(c, false);
  if (c.op == QLatin1String("querylistall")) return queryList(c, true);
  if (c.op == QLatin1String("query") || c.op == QLatin1String("get")) return queryOne(c);
  // Opening and closing stores belong to their own pages, not to the generic store.
  const bool storeModule = c.module == QLatin1String("store");
  if (c.op == QLatin1String("create") && !storeModule) return create(c);
  if (c.op == QLatin1String("update")) return update(c);
  if (c.op == QLatin1String("delete") && !storeModule) return remove(c);
  return envelope(code::kUnknownOperation, QStringLiteral("暂不支持该操作"));
}

Json StoreApi::queryList(Call& c, bool wholeChain) {
  Json failure;
  const auto lc = listControls(c.req.form, &failure);
  if (!lc) return failure;
  const ModuleInfo info = moduleInfo(c.module);
  const bool chain = wholeChain || info.chainWide;
  QList<Json> rows;
  for (auto& r : _ctx.records.list(c.module, {chain ? RecordScope::Kind::Chain : RecordScope::Kind::Store,
                                              c.storeId, c.cloudId}))
    rows.append(std::move(r.json));
  return listAnswer(std::move(rows), *lc, info.enums);
}

std::optional<StoredRecord> StoreApi::ownRecord(Call& c, qint64 id, Json* failure) {
  if (id <= 0) {
    *failure = envelope(code::kMissingField, QStringLiteral("缺少记录编号"));
    return std::nullopt;
  }
  auto row = _ctx.records.get(c.module, id);
  const bool chain = moduleInfo(c.module).chainWide;
  if (!row || (chain ? row->cloudId != c.cloudId : row->storeId != c.storeId)) {
    *failure = envelope(code::kEmpty, QStringLiteral("查询失败:记录不存在"));
    return std::nullopt;
  }
  return row;
}

Json StoreApi::queryOne(Call& c) {
  Json failure;
  const auto row = ownRecord(c, c.req.form.integer(QStringLiteral("id")).value_or(0), &failure);
  if (!row) return failure;
  return objectAnswer(row->json);
}

Json StoreApi::create(Call& c) {
  Json failure;
  auto record = jsonRecordField(c.req.form, c.module, &failure);
  if (!record && !failure.is_null()) return failure;
  if (!record) {
    // Pages that post plain fields: keep their texts; the records read numbers leniently.
    record = Json::object();
    for (const auto& f : c.req.form.fields()) {
      if (f.isFile || isControlField(f.name) || f.name == QLatin1String("id")) continue;
      if (!record->contains(f.name.toStdString())) (*record)[f.name.toStdString()] = toStd(QString::fromUtf8(f.value));
    }
    if (record->empty()) return envelope(code::kMissingField, QStringLiteral("缺少记录数据"));
  }
  record->erase("id");  // ids are the server's
  if (!record->contains("cdate") || (*record)["cdate"].is_null()) {
    if (moduleInfo(c.module).textCdate)
      (*record)["cdate"] = toStd(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    else
      (*record)["cdate"] = nowMs();
  }
  Json stored;
  _ctx.db.transaction([&] { stored = _ctx.records.create(c.module, c.storeId, c.cloudId, std::move(*record)); });
  const ModuleInfo info = moduleInfo(c.module);
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")), info.changeBits, info.chainWide);
}

Json StoreApi::update(Call& c) {
  Json failure;
  const auto sent = jsonRecordField(c.req.form, c.module, &failure);
  if (!sent && !failure.is_null()) return failure;
  // The id travels as a field of its own or inside the record.
  qint64 id = c.req.form.integer(QStringLiteral("id")).value_or(0);
  if (id <= 0 && sent) id = jsonInt(*sent, "id");
  const auto row = ownRecord(c, id, &failure);
  if (!row) return failure;

  Json merged = row->json;
  const QString oldRole = jsonText(merged, "role");
  if (sent) {
    // Keys sent as null keep what is stored: the pages send whole records, nulls included.
    for (auto it = sent->begin(); it != sent->end(); ++it)
      if (!it->is_null()) merged[it.key()] = *it;
  } else {
    for (const auto& f : c.req.form.fields()) {
      if (f.isFile || isControlField(f.name) || f.name == QLatin1String("id")) continue;
      const std::string key = storedKeyFor(merged, f.name);
      const Json existing = merged.contains(key) ? merged[key] : Json();
      merged[key] = flatValue(QString::fromUtf8(f.value), existing);
    }
  }
  merged["id"] = row->id;
  if (c.module == QLatin1String("store")) merged["cloudId"] = row->cloudId;
  _ctx.db.transaction([&] { _ctx.records.replace(c.module, row->id, merged); });

  const ModuleInfo info = moduleInfo(c.module);
  QMap<qint64, QString> notices;
  if (c.module == QLatin1String("employee") && jsonText(merged, "role") != oldRole) {
    // The employee's role changed: that user must sign in again.
    notices.insert(change::kRoleOrRights, toQString(dumpJson(Json{{"employee", row->id}, {"role", nullptr}})));
  }
  const qint64 bits = info.changeBits | (notices.isEmpty() ? 0 : change::kRoleOrRights);
  return changed(c, objectAnswer(merged, QStringLiteral("修改成功")), bits, info.chainWide, notices);
}

Json StoreApi::remove(Call& c) {
  Json failure;
  const auto row = ownRecord(c, c.req.form.integer(QStringLiteral("id")).value_or(0), &failure);
  if (!row) return failure;
  Json record = row->json;
  record["ddate"] = nowMs();
  record["dop"] = toStd(operatorName(c));
  _ctx.db.transaction([&] { _ctx.records.markDeleted(c.module, row->id, record); });
  const ModuleInfo info = moduleInfo(c.module);
  return changed(c, okEnvelope(QStringLiteral("删除成功")), info.changeBits, info.chainWide);
}

}  // namespace tallora::standin
