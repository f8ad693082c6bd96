#include "lib/api/store_rules.h"

#include <cmath>

#include "lib/api/taken_values.h"

namespace tallora::standin {

namespace {

QString optionText(const QList<StoredOption>& options, const char* key) {
  for (const auto& o : options)
    if (o.key == QLatin1String(key)) return o.value.value_or(QString());
  return {};
}

}  // namespace

Result<qint64> knownPayment(const Call& c, qint64 id) {
  static const qint64 builtIn[] = {0, -1, -2, -3, -5, -10, -666, -998, -999};
  for (qint64 b : builtIn)
    if (id == b) return id;
  if (id > 0)
    for (const auto& p : visibleRows(c, QStringLiteral("paytype")))
      if (p.id == id) return id;
  return badRequest(QStringLiteral("支付方式不存在"));
}

Result<StoredRecord> knownGrade(const Call& c, qint64 id) {
  if (id > 0)
    if (auto row = c.ctx.records.get(QStringLiteral("grade"), id); row && row->cloudId == c.cloudId)
      return std::move(*row);
  return badRequest(QStringLiteral("会员卡类型不存在"));
}

Result<Json> onceCardItems(const Call& c, const Json& value, const QString& what) {
  Json items = value;
  if (value.is_null() || (value.is_string() && QString::fromStdString(value.get<std::string>()).trimmed().isEmpty()))
    return Json::array();
  if (value.is_string()) {
    const auto parsed = parseJsonText(QString::fromStdString(value.get<std::string>()));
    if (!parsed) return badRequest(what + QStringLiteral("格式错误"));
    items = *parsed;
  }
  if (!items.is_array()) return badRequest(what + QStringLiteral("格式错误"));
  QList<qint64> services;
  for (const auto& s : visibleRows(c, QStringLiteral("service"))) services << s.id;
  for (const Json& it : items) {
    if (!it.is_object()) return badRequest(what + QStringLiteral("格式错误"));
    const qint64 num = jsonInt(it, "num");
    if (!services.contains(jsonInt(it, "serviceId")) || num < 1 || num > kMaxOnceCardTenths)
      return badRequest(what + QStringLiteral("格式错误"));
  }
  return items;
}

qint64 pointsAtRate(const Call& c, const char* key, qint64 amountFen) {
  bool ok = false;
  const double perPoint = operatorOption(c, key).toDouble(&ok);
  if (!ok || !std::isfinite(perPoint) || perPoint <= 0 || amountFen <= 0) return 0;
  // Bounded before it becomes an integer: a tiny rate gives a count no integer holds.
  const double points = std::floor(yuanOf(amountFen) / perPoint + 1e-9);
  return points >= double(kMaxPoints) ? kMaxPoints : qint64(points);
}

QString storeOption(const Call& c, const char* key) {
  return optionText(c.ctx.options.list(OptionStore::Scope::Store, c.storeId), key);
}

QString operatorOption(const Call& c, const char* key) {
  return optionText(c.ctx.options.list(OptionStore::Scope::Operator, c.cloudId), key);
}

bool otherStoreOfChain(const Call& c, qint64 storeId) {
  const auto store = c.ctx.records.get(QStringLiteral("store"), storeId);
  return store && storeId != c.storeId && jsonInt(store->json, "cloudId", store->cloudId) == c.cloudId &&
         c.ctx.accounts.membership(c.session.accountId, storeId);
}

void putGradePrice(Call& c, const QString& table, qint64 gradeId, qint64 pid, const char* key, const Json& value) {
  for (const StoredRecord& r : c.ctx.records.list(table, chainScope(c)))
    if (jsonInt(r.json, "pid") == pid && jsonInt(r.json, "gradeId") == gradeId) {
      Json j = r.json;
      j[key] = value;
      c.ctx.records.replace(table, r.id, j);
      return;
    }
  Json j{{"gradeId", gradeId}, {"pid", pid}, {"price", 0.0}, {"points", 0}};
  j[key] = value;
  c.ctx.records.create(table, c.storeId, c.cloudId, std::move(j));
}

std::optional<StoredRecord> StorePick::row(const Call& c) const {
  for (const StoredRecord& r : c.ctx.records.list(table, storeScope(c))) return r;
  return std::nullopt;
}

QList<Json> StorePick::rows(const Call& c, const QList<StoredRecord>& catalogue) const {
  QList<Json> out;
  if (const auto pick = row(c)) {
    const Json ids = pick->json.value(key, Json::array());
    if (!ids.is_array()) return out;
    for (const Json& v : ids) {
      if (!v.is_number_integer()) continue;
      const qint64 id = v.get<qint64>();
      for (const StoredRecord& r : catalogue)
        if (r.id == id) out.append(r.json);
    }
  } else {
    for (const StoredRecord& r : catalogue)
      if (r.storeId == c.storeId) out.append(r.json);
  }
  return out;
}

std::optional<Json> StorePick::sentIds(const Json& sent, const std::function<bool(qint64)>& known) {
  if (!sent.is_array()) return std::nullopt;
  QList<qint64> seen;
  Json ids = Json::array();
  for (const Json& v : sent) {
    const qint64 id = v.is_number_integer() ? v.get<qint64>() : 0;
    if (seen.contains(id) || !known(id)) return std::nullopt;
    seen << id;
    ids.push_back(id);
  }
  return ids;
}

bool valueTaken(const Call& c, const QString& module, const char* key, const QString& value, qint64 exceptId) {
  const QString wanted = value.trimmed();
  if (wanted.isEmpty()) return false;
  for (const StoredRecord& r : visibleRows(c, module))
    if (r.id != exceptId && jsonText(r.json, key).trimmed() == wanted) return true;
  return false;
}

Failure alreadyTaken(const QString& what) { return badRequest(what + QStringLiteral("已存在")); }

void StorePick::save(Call& c, const Json& ids) const {
  if (const auto pick = row(c)) {
    Json j = pick->json;
    j[key] = ids;
    c.ctx.records.replace(table, pick->id, j);
  } else {
    c.ctx.records.create(table, c.storeId, c.cloudId, Json{{key, ids}});
  }
}

void StorePick::append(Call& c, qint64 id) const {
  if (const auto pick = row(c)) {
    Json j = pick->json;
    Json ids = j.value(key, Json::array());
    if (!ids.is_array()) ids = Json::array();
    ids.push_back(id);
    j[key] = ids;
    c.ctx.records.replace(table, pick->id, j);
  }
}

}  // namespace tallora::standin
