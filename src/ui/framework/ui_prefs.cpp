/*
 * Keeps preferences in one in-memory table shared by all functions here, with typed reads over
 * untyped values.
 */
#include "ui/framework/ui_prefs.h"

#include <QHash>
#include <QVariant>

namespace tallora::ui_prefs {
namespace {
QHash<QString, QVariant>& values() {
  // Built on the first call, so code running during static initialisation can already use it.
  static QHash<QString, QVariant> v;
  return v;
}
}  // namespace

QString getString(const QString& key, const QString& def) {
  const auto it = values().constFind(key);
  // A value of another type counts as absent: after putBool this returns def, not "true".
  return it != values().cend() && it->typeId() == QMetaType::QString ? it->toString() : def;
}
void putString(const QString& key, const QString& value) { values().insert(key, value); }
bool getBool(const QString& key, bool def) {
  const auto it = values().constFind(key);
  return it != values().cend() && it->typeId() == QMetaType::Bool ? it->toBool() : def;
}
void putBool(const QString& key, bool value) { values().insert(key, value); }
bool contains(const QString& key) { return values().contains(key); }
void remove(const QString& key) { values().remove(key); }
void clearAll() { values().clear(); }

}  // namespace tallora::ui_prefs
