#include "core/global/store_option_util.h"

#include <map>

#include "core/global/global_info.h"
#include "core/net/dio_utils.h"

namespace tallora {

namespace {

// Bumped by every save of a key, so that a failed single save puts its previous value back
// only while nothing newer has been saved under that key.
quint64& saveSerial(const QList<StoreOption>* list, const QString& key) {
  static std::map<std::pair<const void*, QString>, quint64> serials;
  return serials[{list, key}];
}

qint64 intOr(const QString& text, qint64 fallback) {
  bool ok = false;
  const auto v = StringEx::toInt(text, &ok);
  return ok && v ? *v : fallback;
}

double doubleOr(const QString& text, double fallback) { return StringEx::toDouble(text).value_or(fallback); }

QString keyOf(const StoreOption& record) { return record.key.value_or(QString()); }

}  // namespace

namespace option_detail {

const StoreOption* firstWithKey(const QList<StoreOption>& list, const QString& key) {
  for (const StoreOption& o : list)
    if (o.key && *o.key == key) return &o;
  return nullptr;
}

void replaceByKey(QList<StoreOption>& list, const StoreOption& record) {
  list.removeIf([&](const StoreOption& o) { return o.key == record.key; });
  list.append(record);
  ++saveSerial(&list, keyOf(record));
}

QCoro::Task<bool> saveSingle(QList<StoreOption>* list, StoreOption record, QString url, Json fields,
                             OptionSave save) {
  const QString key = keyOf(record);
  QList<StoreOption> previous;
  qsizetype firstAt = -1;
  for (qsizetype i = 0; i < list->size(); ++i) {
    if ((*list)[i].key != record.key) continue;
    if (firstAt < 0) firstAt = i;
    previous.append((*list)[i]);
  }
  replaceByKey(*list, record);
  const quint64 serial = saveSerial(list, key);
  if (url.isEmpty()) co_return true;

  fields["option"] = dumpJson(record.toJson());
  bool saved = false;
  NetworkCall<Json> call;
  call.params = std::move(fields);
  call.onSuccessData = [&saved](const BaseEntity<Json>&) { saved = true; };
  auto posting = DioUtils::instance().requestNetwork<Json>(url, std::move(call));
  co_await posting;

  if (saved) {
    if (save.successCallback) save.successCallback();
    co_return true;
  }
  // A refused save must not look saved: unless the key was saved again (or reloaded) in the
  // meantime, the cache gets back what it held before.
  const StoreOption* now = firstWithKey(*list, key);
  if (saveSerial(list, key) == serial && now && now->value == record.value && now->cloudId == record.cloudId) {
    list->removeIf([&](const StoreOption& o) { return o.key == record.key; });
    const qsizetype at = firstAt < 0 ? list->size() : std::min(firstAt, list->size());
    for (qsizetype i = 0; i < previous.size(); ++i) list->insert(at + i, previous[i]);
    ++saveSerial(list, key);
  }
  if (save.errorCallback) save.errorCallback();
  co_return false;
}

}  // namespace option_detail

QVariant StoreOptionUtils::getOptionByKey(ZELKIOption option) {
  const QString key = zelkiOptionKey(option);
  const QString def = zelkiOptionDefault(option);
  switch (zelkiOptionType(option)) {
    case Class::int_:
      return QVariant::fromValue<qint64>(getOptionIntByKey(key, intOr(def, 0)));
    case Class::bool_:
      return QVariant(getOptionBoolByKey(key, def == QLatin1String("true")));
    case Class::float_:
      return QVariant(getOptionDoubleByKey(key, doubleOr(def, 0)));
    case Class::String:
      break;
  }
  return QVariant(getOptionStringByKey(key, def));
}

QString StoreOptionUtils::getOptionStringByKey(const QString& key, const QString& defaultValue) {
  const StoreOption* o = option_detail::firstWithKey(GlobalInfo::storeOptions, key);
  if (!o || !o->value) return defaultValue;
  return *o->value;
}

qint64 StoreOptionUtils::getOptionIntByKey(const QString& key, qint64 defaultValue) {
  return intOr(getOptionStringByKey(key, QString::number(defaultValue)), defaultValue);
}

bool StoreOptionUtils::getOptionBoolByKey(const QString& key, bool defaultValue) {
  const QString def = defaultValue ? QStringLiteral("true") : QStringLiteral("false");
  return getOptionStringByKey(key, def) == QLatin1String("true");
}

double StoreOptionUtils::getOptionDoubleByKey(const QString& key, double defaultValue) {
  return doubleOr(getOptionStringByKey(key, QString::number(defaultValue, 'g', 17)), 0);
}

QVariant StoreOptionUtils::getPrintestOptionByKey(ZELKIOption option, const QList<StoreOption>* options) {
  const Class type = zelkiOptionType(option);
  QString text;
  const StoreOption* o = options ? option_detail::firstWithKey(*options, zelkiOptionKey(option)) : nullptr;
  if (o && o->value) {
    text = *o->value;
  } else {
    switch (type) {
      case Class::int_:
      case Class::float_: text = QStringLiteral("0"); break;
      case Class::bool_: text = QStringLiteral("false"); break;
      case Class::String: text = zelkiOptionDefault(option); break;
    }
  }
  switch (type) {
    case Class::int_: {
      bool ok = false;
      const auto v = StringEx::toInt(text, &ok);
      return ok && v ? QVariant::fromValue<qint64>(*v) : QVariant();
    }
    case Class::bool_:
      if (text == QLatin1String("true")) return QVariant(true);
      if (text == QLatin1String("false")) return QVariant(false);
      return QVariant();
    case Class::float_: {
      const auto v = StringEx::toDouble(text);
      return v ? QVariant(*v) : QVariant();
    }
    case Class::String:
      break;
  }
  return QVariant(text);
}

QString StoreOptionUtils::getPrinttestOptionStringByKey(const QString& key, const QList<StoreOption>* options,
                                                        const QString& defaultValue) {
  const StoreOption* o = options ? option_detail::firstWithKey(*options, key) : nullptr;
  return o && o->value ? *o->value : defaultValue;
}

void StoreOptionUtils::saveOptions(const QList<StoreOption>& options) {
  for (const StoreOption& o : options) option_detail::replaceByKey(GlobalInfo::storeOptions, o);
}

QCoro::Task<bool> StoreOptionUtils::saveOptionStringByKey(ZELKIOption option, QString value, OptionSave save) {
  StoreOption record;
  record.key = zelkiOptionKey(option);
  record.value = std::move(value);
  QString url = save.requestUrl;
  auto saving = option_detail::saveSingle(&GlobalInfo::storeOptions, std::move(record), std::move(url),
                                          Json::object(), std::move(save));
  const bool ok = co_await saving;
  co_return ok;
}

}  // namespace tallora
