#pragma once

// The local preferences: every key the client keeps in its preferences file, with the type
// its value is read as, the value that applies while the key is absent, and what it means,
// is one row of TALLORA_LOCAL_PREFS (core/utils/local_prefs.h). Core and ui read and write
// preferences only through those rows.
//
// The table is kept in parts, one header per area under core/utils/prefs/, so that a new
// row rebuilds the files of its area and the preferences code only; this header, which
// many files include, holds no rows. Adding a preference: one line in its area's part
// (a key composed at run time, such as one per store, goes in the part's families):
//     X(name, type, "key in the file", default, "what it means")
// The type is bool, qint64, double, QString, Json (a JSON object kept as its text, as the
// file has always held such values) or QStringList (a list of texts kept as the text of a
// JSON array). The key is the file's key letter for letter: stored files rely on it, so a
// key is never renamed. A second line with the same key, in any part, does not compile.
//
// Reading and writing (include the part that declares the row):
//     const bool on = SpUtil::get(Prefs::blindMode);        // the default when absent
//     SpUtil::set(Prefs::blindMode, false);                 // written to the file at once
//     std::optional<bool> agreed = SpUtil::find(Prefs::umengAgree);  // nothing when absent
//     SpUtil::get(Prefs::tipsStartDayMonth.at(storeId));    // a member of a family
// A stored value of another type (a text where a number belongs, a real for an integer)
// reads as the default, as an absent one does.
//
// Observing: the store does not announce changes. A preference whose change the running
// program must follow is written through its owner, which tells its listeners
// (TextSizeProvider::setTextScale, ThemeProvider::setTheme; KeyOptions::initMiniKey after
// "hotkey_switch" changed).
//
// SpUtilHelper::init opens the file; nothing reads a preference before it.

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace tallora {

using Json = nlohmann::ordered_json;

// How a default is written in the table: texts (and JSON objects) as UTF-8 literals.
template <class T>
struct PrefDefaultOf {
  using type = T;
};
template <>
struct PrefDefaultOf<QString> {
  using type = const char*;
};
template <>
struct PrefDefaultOf<Json> {
  using type = const char*;
};
template <>
struct PrefDefaultOf<QStringList> {
  using type = const char*;  // the JSON text of the list, e.g. "[]"
};
template <class T>
using PrefDefault = typename PrefDefaultOf<T>::type;

// One preference with a fixed key.
template <class T>
struct Pref {
  const char* key;
  PrefDefault<T> def;
  const char* meaning;  // documentation only
};

// A preference located at run time: its key and its default.
template <class T>
struct PrefKey {
  QString key;
  PrefDefault<T> def;

  PrefKey(QString k, PrefDefault<T> d) : key(std::move(k)), def(d) {}
  PrefKey(const Pref<T>& p) : key(QString::fromUtf8(p.key)), def(p.def) {}  // NOLINT: implicit on purpose
};

// A family of preferences whose keys carry a part known only at run time: "%1" in the
// pattern stands for it (a store's id in decimal, a function's name).
template <class T>
struct PrefFamily {
  const char* pattern;
  PrefDefault<T> def;
  const char* meaning;

  PrefKey<T> at(const QString& part) const { return {QString::fromUtf8(pattern).arg(part), def}; }
  PrefKey<T> at(qint64 storeId) const { return at(QString::number(storeId)); }
  // A member whose default is its own rather than the family's.
  PrefKey<T> at(const QString& part, PrefDefault<T> memberDefault) const {
    return {QString::fromUtf8(pattern).arg(part), memberDefault};
  }
};

// A part of the table turns its rows into the constants of Prefs:
//     namespace tallora::Prefs {
//     TALLORA_VOICE_PREFS(TALLORA_PREF_CONSTANT)
//     }
#define TALLORA_PREF_CONSTANT(name, type, key, def, meaning) inline constexpr Pref<type> name{key, def, meaning};
#define TALLORA_PREF_FAMILY_CONSTANT(name, type, pattern, def, meaning) \
  inline constexpr PrefFamily<type> name{pattern, def, meaning};

// Typed reads and writes of the program's preferences store. A table row converts to its
// `PrefKey`, so `SpUtil::get(Prefs::blindMode)` reads a row and
// `SpUtil::get(Prefs::tipsStartDayMonth.at(35))` a family member alike.
class SpUtil {
 public:
  // The stored value, or the default when the key is absent or holds another type.
  static bool get(const PrefKey<bool>& pref);
  static qint64 get(const PrefKey<qint64>& pref);
  static double get(const PrefKey<double>& pref);
  static QString get(const PrefKey<QString>& pref);
  static Json get(const PrefKey<Json>& pref);
  static QStringList get(const PrefKey<QStringList>& pref);

  // The stored value when it has the preference's type; nothing otherwise.
  static std::optional<bool> find(const PrefKey<bool>& pref);
  static std::optional<qint64> find(const PrefKey<qint64>& pref);
  static std::optional<double> find(const PrefKey<double>& pref);
  static std::optional<QString> find(const PrefKey<QString>& pref);
  static std::optional<Json> find(const PrefKey<Json>& pref);
  static std::optional<QStringList> find(const PrefKey<QStringList>& pref);

  // Stores the value; the file is rewritten at once.
  static void set(const PrefKey<bool>& pref, bool value);
  static void set(const PrefKey<qint64>& pref, qint64 value);
  static void set(const PrefKey<double>& pref, double value);
  static void set(const PrefKey<QString>& pref, const QString& value);
  static void set(const PrefKey<Json>& pref, const Json& value);
  static void set(const PrefKey<QStringList>& pref, const QStringList& value);

  // Forgets the value, so that the default applies again.
  template <class T>
  static void remove(const PrefKey<T>& pref) {
    removeKey(pref.key);
  }
  template <class T>
  static void remove(const Pref<T>& pref) {
    removeKey(QString::fromUtf8(pref.key));
  }

 private:
  static void removeKey(const QString& key);
};

}  // namespace tallora
