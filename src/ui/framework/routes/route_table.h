#pragma once

// One row of a route table: how its handler reads the query keys and the arguments object
// before it hands them to the page's factory (page_factories.h).
//
// Keys (the first value of each counts; keys a row does not list are ignored):
//   intKey(k, d)        decimal integer, d when absent; anything else stops the route
//   requiredInt(k)      as intKey, the key must be present
//   intOrNone(k)        as intKey, no value when absent
//   boolKey(k, d)       exactly "true" or "false", d when absent
//   trueKey(k)          true exactly when the text is "true"
//   jsonBool(k, d)      a JSON literal true, false or null (null: no value), d when absent
//   strictJsonBool(k,d) as jsonBool, null stops the route
//   requiredJsonBool(k) as jsonBool, the key must be present
//   textKey(k, d)       the text unchanged, d when absent
//   requiredText(k)     the text, the key must be present
//   fixedValue(k, v)    the row always passes v
// Arguments object: the types it may be (a list of T is QList<T>), what stands for a missing
// one (a new object, an empty list, the empty text, an empty map, or none) or that it is
// required. A value of another type stops the route. A row whose page takes a type not built
// yet names it (namedObject); its factory's RouteValues::args<T>() then gives a new T.
//
// A route stopped by a missing or malformed value opens the error page (Router::buildPage).
// A route whose path is a catalogue function's (core/enums/functions.h) first asks for that
// function's role and rights, as its menu tile does, whatever its query; a purpose that its
// query names in the catalogue's table of other uses (a picker, a step of another page) asks
// for that use's instead. Without them it shows "无此权限" and opens nothing.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>

#include "ui/framework/routes/page_factories.h"
#include "ui/widgets/routers/router.h"

namespace tallora {

struct RouteKey {
  enum class Kind {
    integer, requiredInteger, integerOrNone, boolean, equalsTrue, jsonBool, strictJsonBool, requiredJsonBool,
    text, requiredText, fixed
  };
  QString key;
  Kind kind = Kind::integer;
  QVariant def;
};

RouteKey intKey(const char* key, qint64 def = 0);
RouteKey requiredInt(const char* key);
RouteKey intOrNone(const char* key);
RouteKey boolKey(const char* key, bool def = false);
RouteKey trueKey(const char* key);
RouteKey requiredJsonBool(const char* key);
RouteKey jsonBool(const char* key, bool def = false);
RouteKey strictJsonBool(const char* key, bool def = false);
RouteKey textKey(const char* key, const char* def = "");
RouteKey requiredText(const char* key);
RouteKey fixedValue(const char* key, const QVariant& value);

struct RouteArgs {
  enum class Rule {
    ignored,         // the row reads no arguments object
    defaulted,       // the object, else the row's default
    required,        // the object; none stops the route
    noneWhenAbsent,  // the object, else none
    dropped,         // the caller passes one, the page does not get it
  };
  Rule rule = Rule::ignored;
  QList<QByteArray> types;  // accepted type names; empty: any
  std::function<QVariant()> makeDefault;
};

template <class T>
QByteArray routeTypeName() {
  return QByteArray(QMetaType::fromType<T>().name());
}

// A T, a new T when none is passed.
template <class T>
RouteArgs objectArgs() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<T>()}, [] { return QVariant::fromValue(T{}); }};
}
template <class T>
RouteArgs requiredObject() {
  return {RouteArgs::Rule::required, {routeTypeName<T>()}, {}};
}
// A T, none when none is passed.
template <class T>
RouteArgs objectOrNone() {
  return {RouteArgs::Rule::noneWhenAbsent, {routeTypeName<T>()}, {}};
}
// A list of T, an empty list when none is passed.
template <class T>
RouteArgs listArgs() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<QList<T>>()}, [] { return QVariant::fromValue(QList<T>{}); }};
}
template <class T>
RouteArgs requiredList() {
  return {RouteArgs::Rule::required, {routeTypeName<QList<T>>()}, {}};
}
template <class T>
RouteArgs listOrNone() {
  return {RouteArgs::Rule::noneWhenAbsent, {routeTypeName<QList<T>>()}, {}};
}
// A type of the client not built yet, by its class name ("PriceEditEntity"; a list is
// "QList<PriceEditEntity>"), checked by name.
RouteArgs namedObject(const char* type, RouteArgs::Rule rule = RouteArgs::Rule::defaulted);
RouteArgs namedList(const char* elementType, RouteArgs::Rule rule = RouteArgs::Rule::defaulted);
RouteArgs textArgs();     // the empty text when none is passed
RouteArgs mapArgs();      // an empty map when none is passed
RouteArgs anyArgs();      // whatever is passed, none when nothing is
RouteArgs droppedArgs();  // the page never gets it
// `a`, accepting the further types too.
RouteArgs orAny(RouteArgs a, QList<QByteArray> more);

// The keys of a page that opens in view mode: "action" is always 2.
const QList<RouteKey>& viewModeKeys();
// `text` as a decimal integer; anything else stops the route, naming `key`.
qint64 routeDecimal(const RouteContext& c, const QString& key, const QString& text);

// A row's own step after the keys and the arguments object were read (may throw RouteError).
using RouteAdjust = std::function<void(const RouteContext&, RouteValues&)>;
// An adjustment that refuses the route ("无此权限") unless `allowed` holds when it opens, so a
// page is its role's or right's however it is reached.
RouteAdjust onlyWhen(std::function<bool()> allowed);

class RouteTable {
 public:
  explicit RouteTable(Router& router) : router_(router) {}

  // Defines the route `name` that builds `page`.
  void add(const char* name, const char* page, QList<RouteKey> keys = {}, RouteArgs args = {},
           RouteAdjust adjust = {});

  // The handler of such a row.
  static RouteHandler handler(const QString& page, QList<RouteKey> keys, RouteArgs args, RouteAdjust adjust = {});
  // What the row reads from a navigation.
  static RouteValues read(const RouteContext& c, const QString& page, const QList<RouteKey>& keys,
                          const RouteArgs& args);
  // Whether the signed-in user may open the route name as navigated (routeAllowed).
  static bool mayOpen(const QString& name);

  // The rows defined on the client's router (Router::shared()), in definition order: the
  // route's name and the page class it builds.
  struct Row {
    QString route;
    QString page;
  };
  static QList<Row> rows();
  // The rows whose page class no factory of `f` builds (they open the placeholder).
  static QList<Row> rowsWithoutFactory(const PageFactories& f);

 private:
  Router& router_;
};

}  // namespace tallora
