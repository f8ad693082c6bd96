#include "lib/api/option_api.h"

#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

constexpr int kMaxOptionsPerSave = 1000;

using Scope = OptionStore::Scope;

// An option record as a save sends it: {"key": text, "value": text, "cloudId": …}.
Result<StoredOption> optionFrom(const Json& j) {
  if (!j.is_object()) return badRequest(QStringLiteral("设置项须是对象"));
  StoredOption o;
  o.key = jsonText(j, "key");
  if (o.key.isEmpty() || o.key.size() > 256) return badRequest(QStringLiteral("设置项缺少有效的 key"));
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

// The chain's options that only the boss menu's own pages set: the deduction mode, the
// points settings and the member search mode.
std::optional<Functions> bossPageOf(const QString& key) {
  if (key == QLatin1String("customer_pay_method") || key == QLatin1String("customer_pay_ratio"))
    return Functions::deductMode;
  if (key == QLatin1String("search_customer_mode") || key == QLatin1String("search_fuzzy_last_four"))
    return Functions::searchMode;
  for (const char* prefix : {"vip_points_", "vip_storedcard_", "vip_scorecard_"})
    if (key.startsWith(QLatin1String(prefix))) return Functions::pointsManage;
  return std::nullopt;
}

// Operator options belong to the chain: a form naming another chain is refused.
bool otherChain(const Call& c) {
  return c.form().has(QStringLiteral("cloudid")) && c.form().integer(QStringLiteral("cloudid")) != c.cloudId;
}

Json getOptions(Call& c, Scope scope) {
  const bool op = scope == Scope::Operator;
  if (op && otherChain(c)) return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的设置"));
  Json items = Json::array();
  for (const auto& o : c.ctx.options.list(scope, op ? c.cloudId : c.storeId))
    items.push_back(optionJson(o, op ? std::optional<qint64>(c.cloudId) : std::nullopt));
  return itemsAnswer(std::move(items));
}

// One option (an object) or many (an array) in the form's "option" field.
Json setOptions(Call& c, Scope scope, bool many) {
  const bool op = scope == Scope::Operator;
  if (op && otherChain(c)) return envelope(code::kForbidden, QStringLiteral("无权修改其他连锁的设置"));
  const auto parsed = needJson(c.form(), QStringLiteral("option"), QStringLiteral("设置项"));
  if (!parsed) return parsed.failure();
  if (many ? !parsed->is_array() : !parsed->is_object()) return badRequest(QStringLiteral("设置项格式错误"));
  const Json list = many ? *parsed : Json::array({*parsed});
  if (list.size() > kMaxOptionsPerSave) return badRequest(QStringLiteral("设置项过多"));

  QList<StoredOption> options;
  for (const auto& item : list) {
    const auto o = optionFrom(item);
    if (!o) return o.failure();
    if (const auto page = op ? bossPageOf(o->key) : std::nullopt; page && !pageAllowed(c.ctx, c.member, *page))
      return envelope(code::kForbidden, QStringLiteral("无权使用“%1”").arg(functionTitle(*page)));
    options.append(*o);
  }
  const qint64 owner = op ? c.cloudId : c.storeId;
  c.ctx.db.transaction([&] {
    for (const auto& o : options) c.ctx.options.set(scope, owner, o);
  });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), op ? change::kOperatorOptions : change::kStoreOptions,
                 op);
}

}  // namespace

void registerOptionApi(StoreRoutes& routes) {
  routes.add(
      endpoints::kStoreGetoptions, [](Call& c) { return getOptions(c, Scope::Store); }, kAnyMember);
  routes.add(endpoints::kStoreSetoption, [](Call& c) { return setOptions(c, Scope::Store, false); },
             {.page = Functions::StoreSetting});
  routes.add(endpoints::kStoreSetoptions, [](Call& c) { return setOptions(c, Scope::Store, true); },
             {.page = Functions::StoreSetting});
  routes.add(
      endpoints::kOpGetoptions, [](Call& c) { return getOptions(c, Scope::Operator); }, kAnyMember);
  // The chain's options: the settings' right, and the boss's own pages for their keys.
  routes.add(endpoints::kOpSetoption, [](Call& c) { return setOptions(c, Scope::Operator, false); },
             {.right = AllAuth::store_options});
  routes.add(endpoints::kOpSetoptions, [](Call& c) { return setOptions(c, Scope::Operator, true); },
             {.right = AllAuth::store_options});
}

}  // namespace tallora::standin
