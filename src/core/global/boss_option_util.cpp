/*
 * Typed reads over the text records in GlobalInfo::bossOptions, and the two ways of changing that
 * list. The bool and number getters convert what the string getter returns, so a missing record, a
 * record without a value and an empty text look the same to a caller. The batch save only touches
 * the cache, while the single save also posts to the server and has to be awaited for its outcome.
 */
#include "core/global/boss_option_util.h"

#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/string_ex.h"

namespace tallora {

QString BossOptionUtils::getOptionStringByKey(const QString& key) {
  const StoreOption* o = option_detail::firstWithKey(GlobalInfo::bossOptions, key);
  return o && o->value ? *o->value : QString();
}

bool BossOptionUtils::getOptionBoolByKey(const QString& key) {
  return getOptionStringByKey(key) == QLatin1String("true");
}

qint64 BossOptionUtils::getOptionIntByKey(const QString& key) {
  bool ok = false;
  const auto v = StringEx::toInt(getOptionStringByKey(key), &ok);
  return ok && v ? *v : 0;
}

double BossOptionUtils::getOptionDoubleByKey(const QString& key) {
  return StringEx::toDouble(getOptionStringByKey(key)).value_or(0);
}

void BossOptionUtils::saveOptions(const QList<StoreOption>& options) {
  for (const StoreOption& o : options) option_detail::replaceByKey(GlobalInfo::bossOptions, o);
}

QCoro::Task<bool> BossOptionUtils::saveOptionStringByKey(ZELKIOption option, QString value,
                                                         std::function<void()> callback) {
  // Without a current store, or with one that has no cloudId, the record and the request both
  // carry 0.
  const qint64 cloudId = GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0;
  StoreOption record;
  record.key = zelkiOptionKey(option);
  record.value = std::move(value);
  record.cloudId = cloudId;
  Json fields = Json::object();
  fields["cloudid"] = cloudId;
  OptionSave save;
  save.successCallback = std::move(callback);
  auto saving = option_detail::saveSingle(&GlobalInfo::bossOptions, std::move(record),
                                          endpoints::kOpSetoption.url(), std::move(fields),
                                          std::move(save));
  const bool ok = co_await saving;
  co_return ok;
}

}  // namespace tallora
