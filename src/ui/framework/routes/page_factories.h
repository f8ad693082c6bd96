#pragma once

// Page factories: how a route's handler reaches the page it opens.
//
// Every route of the tables (the shell's routes.cpp and each area's <area>_routes.cpp) reads its query keys and
// its arguments object by the rules of its table row (route_table.h): defaults, required keys,
// exact "true"/"false", JSON true/false/null, the expected type of the arguments object, the
// fixed values and the special cases of a few routes. It then hands what it read to the
// factory registered under the page's class name, or opens the shared placeholder
// (Router::pending) while no factory is registered. A page never parses its route again.
//
// How a page gets its factory: the area's route struct (ui/pages/<area>/<area>_routes.h) names
// its page class, and its one `addRoute<R>(t)` line in <area>_routes.cpp registers the
// factory under the page's class name (or the struct's `pageName`), building the page from
// the struct (typed_route.h).
//   The values carry the keys the row reads under their query names (a fixed value, e.g. the
//   "type" of "/JumpConsume", under the page argument's name); an unpacked arguments object
//   is listed in the row's comment. Tests register recording factories with
//   ScopedPageFactory and restore the one before when it ends.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "ui/widgets/routers/router.h"

class QWidget;

namespace tallora {

// What a route read, ready for the page's constructor.
struct RouteValues {
  QString route;            // the name as navigated, query included
  QString page;             // the page class the row builds
  QWidget* context = nullptr;  // the page that navigated
  // The values in the order the row reads them; an invalid QVariant is "no value".
  QList<QPair<QString, QVariant>> values;
  // The arguments object after the row's rules: as the caller passed it, the row's default
  // (a new object or an empty list), or invalid when none was passed and the row has none.
  QVariant arguments;
  // The caller passed an arguments object.
  bool argumentsPassed = false;

  bool has(const QString& key) const;
  QVariant value(const QString& key) const;
  void set(const QString& key, const QVariant& value);  // replaces or appends
  qint64 integer(const QString& key) const;              // 0 when no value
  std::optional<qint64> optionalInteger(const QString& key) const;
  bool flag(const QString& key) const;                   // false when no value
  std::optional<bool> optionalFlag(const QString& key) const;
  QString text(const QString& key) const;

  // The arguments object as a T; a new T when there is none.
  template <class T>
  T args() const {
    if (arguments.metaType() == QMetaType::fromType<T>()) return arguments.value<T>();
    return T{};
  }
  // The arguments object as a T; none when there is none.
  template <class T>
  std::optional<T> argsIfAny() const {
    if (arguments.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return arguments.value<T>();
  }
};

using PageFactory = std::function<QWidget*(const RouteValues&)>;

class PageFactories {
 public:
  // The client's one registry.
  static PageFactories& shared();

  // Registers the factory of a page; a later one replaces it.
  void add(const QString& page, PageFactory factory);
  void remove(const QString& page);
  // The factory of a page; none while nobody registered one.
  PageFactory find(const QString& page) const;
  bool contains(const QString& page) const { return factories_.contains(page); }
  QStringList pages() const { return factories_.keys(); }
  void clear() { factories_.clear(); }

 private:
  QHash<QString, PageFactory> factories_;
};

// A factory for the length of a scope (tests); the one before is restored at its end.
class ScopedPageFactory {
 public:
  ScopedPageFactory(const QString& page, PageFactory factory);
  ~ScopedPageFactory();
  ScopedPageFactory(const ScopedPageFactory&) = delete;
  ScopedPageFactory& operator=(const ScopedPageFactory&) = delete;

 private:
  QString page_;
  PageFactory before_;
};

}  // namespace tallora
