#pragma once

// The local preferences as the widget layer reads them. Held in memory until the
// preferences store of the server link is on hand; then these forward to it.

#include <QString>

namespace tallora::ui_prefs {

QString getString(const QString& key, const QString& def = QString());
void putString(const QString& key, const QString& value);
bool getBool(const QString& key, bool def = false);
void putBool(const QString& key, bool value);
bool contains(const QString& key);
void remove(const QString& key);
// Forgets every value (tests).
void clearAll();

}  // namespace tallora::ui_prefs
