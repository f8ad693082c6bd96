#include "core/utils/sp_util.h"

#include <QLoggingCategory>

#include "core/entity/json.h"
#include "core/utils/local_prefs.h"  // the table's check of its keys is compiled here
#include "platform/prefs/preference_store.h"

namespace tallora {

namespace {

Q_LOGGING_CATEGORY(lcSp, "tallora.core.prefs")

PreferenceStore& store() { return PreferenceStore::instance(); }

// The texts of a JSON array; an entry that is no text is left out.
std::optional<QStringList> textsOf(const Json& list) {
  if (!list.is_array()) return std::nullopt;
  QStringList out;
  for (const Json& t : list)
    if (t.is_string()) out << toQString(t.get<std::string>());
  return out;
}

}  // namespace

bool SpUtil::get(const PrefKey<bool>& pref) { return find(pref).value_or(pref.def); }
qint64 SpUtil::get(const PrefKey<qint64>& pref) { return find(pref).value_or(pref.def); }
double SpUtil::get(const PrefKey<double>& pref) { return find(pref).value_or(pref.def); }
QString SpUtil::get(const PrefKey<QString>& pref) {
  return find(pref).value_or(QString::fromUtf8(pref.def));
}
Json SpUtil::get(const PrefKey<Json>& pref) {
  if (auto v = find(pref)) return std::move(*v);
  return parseJsonLenient(pref.def);
}
QStringList SpUtil::get(const PrefKey<QStringList>& pref) {
  if (auto v = find(pref)) return std::move(*v);
  return textsOf(parseJsonLenient(pref.def)).value_or(QStringList());
}

std::optional<bool> SpUtil::find(const PrefKey<bool>& pref) { return store().findBool(pref.key); }
std::optional<qint64> SpUtil::find(const PrefKey<qint64>& pref) { return store().findInt(pref.key); }
std::optional<double> SpUtil::find(const PrefKey<double>& pref) { return store().findDouble(pref.key); }
std::optional<QString> SpUtil::find(const PrefKey<QString>& pref) { return store().findString(pref.key); }

// A JSON object kept as text: an empty text is absent without a word, any other text that
// holds no object is absent with a warning.
std::optional<Json> SpUtil::find(const PrefKey<Json>& pref) {
  const std::optional<QString> text = store().findString(pref.key);
  if (!text || text->isEmpty()) return std::nullopt;
  Json parsed = parseJsonLenient(text->toStdString());
  if (parsed.is_object()) return parsed;
  qCWarning(lcSp) << "preference" << pref.key << "holds no JSON object; its default applies";
  return std::nullopt;
}

// A list of texts kept as the text of a JSON array: any other text is absent.
std::optional<QStringList> SpUtil::find(const PrefKey<QStringList>& pref) {
  const std::optional<QString> text = store().findString(pref.key);
  if (!text) return std::nullopt;
  return textsOf(parseJsonLenient(text->toStdString()));
}

void SpUtil::set(const PrefKey<bool>& pref, bool value) {
  store().putBool(pref.key, value);
}
void SpUtil::set(const PrefKey<qint64>& pref, qint64 value) {
  store().putInt(pref.key, value);
}
void SpUtil::set(const PrefKey<double>& pref, double value) {
  store().putDouble(pref.key, value);
}
void SpUtil::set(const PrefKey<QString>& pref, const QString& value) {
  store().putString(pref.key, value);
}
void SpUtil::set(const PrefKey<Json>& pref, const Json& value) {
  store().putString(pref.key, toQString(dumpJson(value)));
}

void SpUtil::set(const PrefKey<QStringList>& pref, const QStringList& value) {
  Json list = Json::array();
  for (const QString& t : value) list.push_back(t.toStdString());
  store().putString(pref.key, toQString(dumpJson(list)));
}

void SpUtil::removeKey(const QString& key) { store().remove(key); }

}  // namespace tallora
