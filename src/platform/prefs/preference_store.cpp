#include "platform/prefs/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace tallora {

Q_LOGGING_CATEGORY(lcPrefs, "tallora.platform.prefs")

namespace {

PreferenceStore* g_store = nullptr;

PreferenceStore& builtIn() {
  static MemoryPreferenceStore s;
  return s;
}

std::optional<PreferenceStore::Value> lookup(const PreferenceStore::Value& map, const QString& key) {
  auto it = map.find(key.toStdString());
  if (it == map.end()) return std::nullopt;
  return *it;
}

QStringList keysOf(const PreferenceStore::Value& map) {
  QStringList out;
  for (auto it = map.begin(); it != map.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

}  // namespace

PreferenceStore& PreferenceStore::instance() { return g_store ? *g_store : builtIn(); }

void PreferenceStore::setInstance(PreferenceStore* store) { g_store = store; }

std::optional<QString> PreferenceStore::findString(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_string()) return std::nullopt;
  return QString::fromStdString(v->get<std::string>());
}

std::optional<qint64> PreferenceStore::findInt(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<qint64>();
}

std::optional<double> PreferenceStore::findDouble(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> PreferenceStore::findBool(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

// --- in memory ---

std::optional<PreferenceStore::Value> MemoryPreferenceStore::value(const QString& key) const {
  return lookup(map_, key);
}

void MemoryPreferenceStore::setValue(const QString& key, const Value& v) {
  map_[key.toStdString()] = v;
}

void MemoryPreferenceStore::remove(const QString& key) { map_.erase(key.toStdString()); }

QStringList MemoryPreferenceStore::keys() const { return keysOf(map_); }

void MemoryPreferenceStore::clear() { map_ = Value::object(); }

// --- file ---

JsonFilePreferenceStore::JsonFilePreferenceStore(QString path, QSet<QString> volatileKeys)
    : path_(std::move(path)), volatileKeys_(std::move(volatileKeys)) {
  load();
}

QString JsonFilePreferenceStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/shared_preferences.json");
}

void JsonFilePreferenceStore::load() {
  QFile f(path_);
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly)) {
    qCWarning(lcPrefs) << "preferences file cannot be read; starting empty";
    QFile::remove(path_);
    return;
  }
  const QByteArray bytes = f.readAll();
  f.close();
  Value parsed = Value::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr,
                              /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    qCWarning(lcPrefs) << "preferences file is damaged; deleted";
    QFile::remove(path_);
    return;
  }
  if (!parsed.is_object()) return;
  bool dropped = false;
  for (const QString& k : volatileKeys_) dropped |= parsed.erase(k.toStdString()) > 0;
  map_ = std::move(parsed);
  if (dropped) save();
}

void JsonFilePreferenceStore::save() {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) {
    qCWarning(lcPrefs) << "preferences file cannot be written";
    lastWriteOk_ = false;
    return;
  }
  const std::string text = map_.dump(-1, ' ', false, Value::error_handler_t::replace);
  f.write(text.data(), static_cast<qint64>(text.size()));
  lastWriteOk_ = f.commit();
  if (!lastWriteOk_) qCWarning(lcPrefs) << "preferences file write failed";
}

std::optional<PreferenceStore::Value> JsonFilePreferenceStore::value(const QString& key) const {
  if (volatileKeys_.contains(key)) return lookup(memoryOnly_, key);
  return lookup(map_, key);
}

void JsonFilePreferenceStore::setValue(const QString& key, const Value& v) {
  if (volatileKeys_.contains(key)) {
    memoryOnly_[key.toStdString()] = v;
    return;
  }
  map_[key.toStdString()] = v;
  save();
}

void JsonFilePreferenceStore::remove(const QString& key) {
  if (volatileKeys_.contains(key)) {
    memoryOnly_.erase(key.toStdString());
    return;
  }
  if (map_.erase(key.toStdString()) > 0) save();
}

QStringList JsonFilePreferenceStore::keys() const {
  QStringList out = keysOf(map_);
  for (const QString& k : keysOf(memoryOnly_))
    if (!out.contains(k)) out << k;
  return out;
}

void JsonFilePreferenceStore::clear() {
  memoryOnly_ = Value::object();
  map_ = Value::object();
  save();
}

}  // namespace tallora
