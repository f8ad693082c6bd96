#pragma once

// A route as a struct: its path, its page and its keys in one place, so a caller pushes the
// struct, the page's constructor takes it and a test compares it.
//
//   struct OfferActivityEditRoute {
//     static constexpr const char* path = "/OfferActivityEdit";
//     using Page = OfferActivityEditPage;
//     PageMode action = PageMode::kAdd;
//     QString ids;
//     StoreOfferActivityEntity offer;  // the arguments object
//     static QList<RouteField<OfferActivityEditRoute>> keys() {
//       return {routeKey("action", &OfferActivityEditRoute::action), routeKey("ids", &OfferActivityEditRoute::ids)};
//     }
//     static RouteObject<OfferActivityEditRoute> object() { return routeObject(&OfferActivityEditRoute::offer); }
//   };
//
// The area's table adds it with one line, `addRoute<OfferActivityEditRoute>(t)`: the row reads
// the keys as route_table.h does (an integer, "true"/"false", a text; the struct's own value
// when absent) and the factory builds `Page(route)`. A caller pushes
// `pushRoute(this, OfferActivityEditRoute{.action = PageMode::kViewing, .ids = ids})`: the query text holds the
// keys whose value is not the struct's own, percent-encoded (but for ",:/", which the router
// reads as they are), and the object goes as the
// arguments. `keys()` and `object()` are optional: without them the route reads no key, or no
// arguments object. A page whose route carries nothing it reads (a bare route, or one with
// only the purpose its rights are asked for, "from") keeps a constructor without the struct.
// A key read by another rule of the row names it (`routeKey(requiredInt("id"), &R::id)`); a
// value the row's own step derives is `routeStepValue`; two routes that build one class
// differently name their factories (`static constexpr const char* pageName`). A route whose
// keys pick the page's class builds it itself (`static QWidget* build(const R&)`, with its
// `pageName`); a route that opens only under a rule of its area names the rule's stand-in
// (`static QWidget* refused(const QString& route)`: the page shown in its place, or null).

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include "core/enums/page_mode.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

// One query key of the route struct R.
template <class R>
struct RouteField {
  RouteKey key;                                      // how the table row reads it
  std::function<void(R&, const RouteValues&)> read;  // the value read into the struct
  std::function<std::optional<QString>(const R&)> write;  // its query text; none: left out
  bool fromStep = false;  // set by the row's own step (RouteAdjust), never in the query
};

// The arguments object of R: how the row takes it and where it goes in the struct.
template <class R>
struct RouteObject {
  RouteArgs rule;
  std::function<void(R&, const RouteValues&)> read;
  std::function<QVariant(const R&)> write;
};

// The member `m` read by the row's rule `rule` (route_table.h: intKey, requiredInt, intOrNone,
// boolKey, jsonBool, textKey, fixedValue, …; an int, a qint64, an enum (as its number), a
// bool, a QString, or an
// optional int or bool for a rule that may give no value). A required key is always written, a
// fixed one never (the row gives it), an optional member only when it holds a value, any
// other only when it is not the struct's own.
template <class R, class V>
RouteField<R> routeKey(RouteKey rule, V R::*m) {
  using Kind = RouteKey::Kind;
  const V def = R{}.*m;
  const QString key = rule.key;
  const bool always = rule.kind == Kind::requiredInteger || rule.kind == Kind::requiredJsonBool ||
                      rule.kind == Kind::requiredText;
  const bool never = rule.kind == Kind::fixed;
  auto text = [](const auto& value) -> QString {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, bool>) return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_integral_v<T>) return QString::number(value);
    else if constexpr (std::is_enum_v<T>) return QString::number(static_cast<qint64>(value));
    else return QString::fromLatin1(QUrl::toPercentEncoding(value, ",:/"));
  };
  RouteField<R> f;
  f.key = std::move(rule);
  if constexpr (std::is_same_v<V, bool>) {
    f.read = [m, key, def](R& r, const RouteValues& v) { r.*m = v.optionalFlag(key).value_or(def); };
  } else if constexpr (std::is_same_v<V, std::optional<bool>>) {
    f.read = [m, key](R& r, const RouteValues& v) { r.*m = v.optionalFlag(key); };
  } else if constexpr (std::is_integral_v<V>) {
    // No value (a step took it away) reads as the struct's own.
    f.read = [m, key, def](R& r, const RouteValues& v) {
      r.*m = static_cast<V>(v.optionalInteger(key).value_or(def));
    };
  } else if constexpr (std::is_enum_v<V>) {
    f.read = [m, key, def](R& r, const RouteValues& v) {
      r.*m = static_cast<V>(v.optionalInteger(key).value_or(static_cast<qint64>(def)));
    };
  } else if constexpr (requires { typename V::value_type; requires std::is_integral_v<typename V::value_type>; }) {
    f.read = [m, key](R& r, const RouteValues& v) {
      const std::optional<qint64> n = v.optionalInteger(key);
      r.*m = n ? V(static_cast<typename V::value_type>(*n)) : V();
    };
  } else {
    static_assert(std::is_same_v<V, QString>, "a route key is an integer, a bool or a text");
    f.read = [m, key](R& r, const RouteValues& v) { r.*m = v.text(key); };
  }
  f.write = [m, def, always, never, text](const R& r) -> std::optional<QString> {
    if (never || (!always && r.*m == def)) return std::nullopt;
    if constexpr (requires { (r.*m).has_value(); }) {
      if (!(r.*m)) return std::nullopt;
      return text(*(r.*m));
    } else {
      return text(r.*m);
    }
  };
  return f;
}

// A key of the query that the row's own step reads (the RouteAdjust of addRoute), not the row:
// written as routeKey(rule, m) writes it, the member read from what the step set.
template <class R, class V>
RouteField<R> routeStepKey(RouteKey rule, V R::*m) {
  RouteField<R> f = routeKey(std::move(rule), m);
  f.fromStep = true;
  return f;
}

// The value `name` the row's own step (the RouteAdjust of addRoute) sets, as the member `m`;
// a caller never writes it.
template <class R, class V>
RouteField<R> routeStepValue(const char* name, V R::*m) {
  RouteField<R> f;
  f.key = RouteKey{QString::fromUtf8(name), RouteKey::Kind::fixed, {}};
  f.fromStep = true;
  const QString key = f.key.key;
  f.read = [m, key](R& r, const RouteValues& v) { r.*m = v.value(key).template value<V>(); };
  f.write = [](const R&) -> std::optional<QString> { return std::nullopt; };
  return f;
}

// The key `name` of the member `m` (an int, a qint64, an enum, a bool or a QString); the
// struct's own value stands for an absent key, and only another value is written.
template <class R, class V>
RouteField<R> routeKey(const char* name, V R::*m) {
  const V def = R{}.*m;
  if constexpr (std::is_same_v<V, bool>) {
    return routeKey(boolKey(name, def), m);
  } else if constexpr (std::is_integral_v<V>) {
    return routeKey(intKey(name, def), m);
  } else if constexpr (std::is_enum_v<V>) {
    return routeKey(intKey(name, static_cast<qint64>(def)), m);
  } else {
    static_assert(std::is_same_v<V, QString>, "a route key is an integer, a bool or a text");
    RouteKey k = textKey(name, "");
    k.def = def;
    return routeKey(std::move(k), m);
  }
}

// An optional integer key: none when absent (intOrNone), and none is written for none.
template <class R, class V>
RouteField<R> routeKey(const char* name, std::optional<V> R::*m) {
  static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "an optional route key is an integer");
  return routeKey(intOrNone(name), m);
}

// A key the row always passes as `value` (fixedValue); the struct holds no member for it.
template <class R>
RouteField<R> routeFixed(const char* name, const QVariant& value) {
  return {fixedValue(name, value), [](R&, const RouteValues&) {}, [](const R&) { return std::optional<QString>(); }};
}

// The member `m` as the arguments object: a new T when none is passed, unless `rule` says
// otherwise (requiredObject<T>(), …).
template <class R, class T>
RouteObject<R> routeObject(T R::*m, RouteArgs rule = objectArgs<T>()) {
  RouteObject<R> o;
  o.rule = std::move(rule);
  o.read = [m](R& r, const RouteValues& v) { r.*m = v.args<T>(); };
  o.write = [m](const R& r) { return QVariant::fromValue(r.*m); };
  return o;
}
// An optional member: none when no T is passed, and none is passed for none.
template <class R, class T>
RouteObject<R> routeObject(std::optional<T> R::*m, RouteArgs rule) {
  RouteObject<R> o;
  o.rule = std::move(rule);
  o.read = [m](R& r, const RouteValues& v) { r.*m = v.argsIfAny<T>(); };
  o.write = [m](const R& r) { return r.*m ? QVariant::fromValue(*(r.*m)) : QVariant(); };
  return o;
}

// An arguments object the row drops (droppedArgs): a caller's text may come with one that the
// page never takes; the struct holds none.
template <class R>
RouteObject<R> routeDropped() {
  return {droppedArgs(), [](R&, const RouteValues&) {}, [](const R&) { return QVariant(); }};
}

template <class R>
concept RouteWithKeys = requires { R::keys(); };
template <class R>
concept RouteWithObject = requires { R::object(); };

template <class R>
QList<RouteField<R>> routeKeysOf() {
  if constexpr (RouteWithKeys<R>) return R::keys();
  else return {};
}

// The route's text: its path and the keys whose value is not the struct's own.
template <class R>
QString routeText(const R& r) {
  QString text = QString::fromUtf8(R::path);
  QChar sep = u'?';
  for (const RouteField<R>& f : routeKeysOf<R>()) {
    const std::optional<QString> value = f.write(r);
    if (!value) continue;
    text += sep + f.key.key + u'=' + *value;
    sep = u'&';
  }
  return text;
}

// The arguments object the route carries; none for a route without one.
template <class R>
QVariant routeArguments(const R& r) {
  if constexpr (RouteWithObject<R>) return R::object().write(r);
  else return {};
}

// The struct a table row read.
template <class R>
R routeFrom(const RouteValues& v) {
  R r;
  for (const RouteField<R>& f : routeKeysOf<R>()) f.read(r, v);
  if constexpr (RouteWithObject<R>) R::object().read(r, v);
  return r;
}

template <class R>
concept RouteWithPageName = requires { R::pageName; };
template <class R>
concept RouteWithBuild = requires(const R& r) { { R::build(r) } -> std::convertible_to<QWidget*>; };
template <class R>
concept RouteWithRefusal = requires(const QString& route) { { R::refused(route) } -> std::convertible_to<QWidget*>; };

// The page class name the route builds (its class, without the namespace), or the struct's own
// `pageName` where two routes build one class differently.
template <class R>
QString routePageName() {
  if constexpr (RouteWithPageName<R>) {
    return QString::fromUtf8(R::pageName);
  } else {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<typename R::Page>::Value, "a routed page declares Q_OBJECT");
    QString name = QString::fromLatin1(R::Page::staticMetaObject.className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons < 0 ? name : name.mid(colons + 2);
  }
}

// One line of an area's table: the row of R and the factory of its page.
template <class R>
void addRoute(RouteTable& t, RouteAdjust adjust = {}) {
  QList<RouteKey> keys;
  for (const RouteField<R>& f : routeKeysOf<R>())
    if (!f.fromStep) keys << f.key;
  RouteArgs args;
  if constexpr (RouteWithObject<R>) args = R::object().rule;
  const QString page = routePageName<R>();
  t.add(R::path, page.toUtf8().constData(), std::move(keys), std::move(args), std::move(adjust));
  PageFactories::shared().add(page, [](const RouteValues& v) -> QWidget* {
    if constexpr (RouteWithRefusal<R>)
      if (QWidget* instead = R::refused(v.route)) return instead;
    if constexpr (RouteWithBuild<R>) {
      return R::build(routeFrom<R>(v));
    } else {
      using Page = typename R::Page;
      if constexpr (std::is_constructible_v<Page, R>) return new Page(routeFrom<R>(v));
      else return new Page();  // the route carries nothing the page reads (a purpose at most)
    }
  });
}

// A list page's add and edit page (BaseMainPageStateBase::getEditRoute): the route struct,
// whose `action` key the list sets to the mode it opens it in (a route without one reads no
// mode); a page whose route is no struct yet gives its path, and the mode goes as "action".
class EditRoute {
 public:
  EditRoute() = default;
  EditRoute(const QString& path) {  // NOLINT: a path converts as the page's text did
    if (!path.isEmpty()) text_ = [path](PageMode mode) { return withAction(path, mode); };
  }
  template <class R>
    requires requires { R::path; }
  EditRoute(R route) {  // NOLINT: a route struct converts
    text_ = [route](PageMode mode) {
      R r = route;
      if constexpr (requires { r.action = mode; }) r.action = mode;
      else if constexpr (requires { r.action = static_cast<int>(mode); }) r.action = static_cast<int>(mode);
      return routeText(r);
    };
  }
  bool isEmpty() const { return !text_; }
  // The route's text in mode `mode`.
  QString text(PageMode mode) const { return text_ ? text_(mode) : QString(); }
  // `path` with "action=N" appended, in place of a mode the text names already (a route
  // struct's required key).
  static QString withAction(const QString& path, PageMode mode) {
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    QString text = q < 0 ? path : path.left(q);
    QChar sep = u'?';
    if (q >= 0)
      for (const QString& pair : path.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        if (pair == QLatin1String("action") || pair.startsWith(QLatin1String("action="))) continue;
        text += sep + pair;
        sep = u'&';
      }
    return text + sep + QStringLiteral("action=") + QString::number(static_cast<int>(mode));
  }

 private:
  std::function<QString(PageMode)> text_;
};

// Opens the route from `context` (navigator_utils.h's push, pushResult).
template <class R>
QWidget* pushRoute(QWidget* context, const R& r, PushOptions options = {}, std::function<void()> onClosed = {}) {
  options.arguments = routeArguments(r);
  return NavigatorUtils::push(context, routeText(r), options, std::move(onClosed));
}
template <class R>
void pushRouteResult(QWidget* context, const R& r, NavigatorUtils::ResultAction onResult) {
  NavigatorUtils::pushResult(context, routeText(r), std::move(onResult), routeArguments(r));
}

}  // namespace tallora
