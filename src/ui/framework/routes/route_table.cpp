/*
 * Turns a row of a route table into a handler that checks rights, reads the query keys and the
 * arguments object, lets the row's own step adjust them and calls the page's factory. The same
 * reading and step serve mayOpen, which tells beforehand whether a route would be refused. For
 * this, rows added to the client's router are recorded in two static maps, one from name to page
 * class and one from path to a trial run of the step. Trouble travels as exceptions: RouteError
 * for a bad value, RouteDenied for a missing right.
 */
#include "ui/framework/routes/route_table.h"

#include <QLoggingCategory>

#include "core/enums/functions.h"
#include "core/global/ui_hooks.h"
#include "ui/framework/hot_keys.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcRouteTable, "tallora.ui.routes")

RouteKey key(const char* k, RouteKey::Kind kind, QVariant def = {}) {
  return RouteKey{QString::fromUtf8(k), kind, std::move(def)};
}

QVariant readKey(const RouteContext& c, const RouteKey& k) {
  using Kind = RouteKey::Kind;
  switch (k.kind) {
    case Kind::integer:
      return QVariant::fromValue(c.intOr(k.key, k.def.toLongLong()));
    case Kind::requiredInteger:
      return QVariant::fromValue(c.requiredInt(k.key));
    case Kind::integerOrNone: {
      const auto v = c.intOrNone(k.key);
      // The invalid QVariant keeps an absent key apart from a key that says 0.
      return v ? QVariant::fromValue(*v) : QVariant();
    }
    case Kind::boolean:
      return c.boolOr(k.key, k.def.toBool());
    case Kind::equalsTrue:
      return c.equalsTrue(k.key);
    case Kind::requiredJsonBool: {
      const auto v = c.jsonBool(k.key);
      return v ? QVariant(*v) : QVariant();
    }
    case Kind::jsonBool:
    case Kind::strictJsonBool: {
      // The default goes in as JSON text, so an absent key is read by the same rule as a present
      // one. No value here means the literal null, which only the strict kind turns into an error.
      const auto v = c.jsonBool(k.key, k.def.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
      if (!v && k.kind == Kind::strictJsonBool)
        throw RouteError(QStringLiteral("%1: \"%2\" must be true or false").arg(c.path, k.key));
      return v ? QVariant(*v) : QVariant();
    }
    case Kind::text:
      return c.params.contains(k.key) ? c.text(k.key) : k.def.toString();
    case Kind::requiredText:
      if (!c.params.contains(k.key) || c.params.value(k.key).isEmpty())
        throw RouteError(QStringLiteral("%1: \"%2\" is required").arg(c.path, k.key));
      return c.text(k.key);
    case Kind::fixed:
      return k.def;
  }
  return {};
}

// The page class of each route defined through a table on the client's router.
QHash<QString, QString>& sharedRowPages() {
  static QHash<QString, QString> pages;
  return pages;
}

// Whether a row's own step refuses the navigation, for each such row of the client's router,
// by the route's path (Router::pathOf).
using RowProbe = std::function<bool(const RouteContext&)>;
QHash<QString, RowProbe>& sharedRowProbes() {
  static QHash<QString, RowProbe> probes;
  return probes;
}

// While a row's step is only asked whether it would refuse, a refusal is silent.
thread_local int probing = 0;
// A counter rather than a flag, so a nested trial does not end the silence of the outer one. The
// destructor lowers it even when the step throws.
struct Probing {
  Probing() { ++probing; }
  ~Probing() { --probing; }
  Probing(const Probing&) = delete;
  Probing& operator=(const Probing&) = delete;
};

// Runs the row's step as its handler would and tells whether it refuses. A value the step
// cannot read is the error page's business, not a refusal; the step still runs on what was
// read, since its right does not depend on the values.
bool rowRefuses(const RouteContext& c, const QString& page, const QList<RouteKey>& keys, const RouteArgs& args,
                const RouteAdjust& adjust) {
  Probing quiet;
  RouteValues v;
  try {
    v = RouteTable::read(c, page, keys, args);
  } catch (const RouteError&) {
    // After a failed read the step sees no keys at all, only the route and the page. A step that
    // asks for integer("id") then gets 0, so it must bear missing values.
    v = RouteValues{};
    v.route = c.name;
    v.page = page;
  }
  try {
    adjust(c, v);
  } catch (const RouteDenied&) {
    return true;
  } catch (const RouteError&) {
  }
  return false;
}

// Adds the namespace so that the name equals the one the meta type reports: "PriceEditEntity"
// becomes "tallora::PriceEditEntity".
QByteArray clientType(const char* type) {
  return QByteArrayLiteral("tallora::") + QByteArray(type);
}

}  // namespace

RouteKey intKey(const char* k, qint64 def) { return key(k, RouteKey::Kind::integer, QVariant::fromValue(def)); }
RouteKey requiredInt(const char* k) { return key(k, RouteKey::Kind::requiredInteger); }
RouteKey intOrNone(const char* k) { return key(k, RouteKey::Kind::integerOrNone); }
RouteKey boolKey(const char* k, bool def) { return key(k, RouteKey::Kind::boolean, def); }
RouteKey trueKey(const char* k) { return key(k, RouteKey::Kind::equalsTrue); }
RouteKey requiredJsonBool(const char* k) { return key(k, RouteKey::Kind::requiredJsonBool); }
RouteKey jsonBool(const char* k, bool def) { return key(k, RouteKey::Kind::jsonBool, def); }
RouteKey strictJsonBool(const char* k, bool def) { return key(k, RouteKey::Kind::strictJsonBool, def); }
RouteKey textKey(const char* k, const char* def) {
  return key(k, RouteKey::Kind::text, QString::fromUtf8(def));
}
RouteKey requiredText(const char* k) { return key(k, RouteKey::Kind::requiredText); }
RouteKey fixedValue(const char* k, const QVariant& value) { return key(k, RouteKey::Kind::fixed, value); }

// There is no makeDefault, as the type is known by name only. Under the defaulted rule a missing
// object therefore stays invalid.
RouteArgs namedObject(const char* type, RouteArgs::Rule rule) { return {rule, {clientType(type)}, {}}; }
RouteArgs namedList(const char* elementType, RouteArgs::Rule rule) {
  return {rule, {QByteArrayLiteral("QList<") + clientType(elementType) + '>'}, {}};
}
RouteArgs textArgs() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<QString>()}, [] { return QVariant(QString()); }};
}
RouteArgs mapArgs() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<QVariantMap>()}, [] { return QVariant(QVariantMap()); }};
}
RouteArgs anyArgs() { return {RouteArgs::Rule::noneWhenAbsent, {}, {}}; }
RouteArgs droppedArgs() { return {RouteArgs::Rule::dropped, {}, {}}; }

RouteValues RouteTable::read(const RouteContext& c, const QString& page, const QList<RouteKey>& keys,
                             const RouteArgs& args) {
  RouteValues v;
  v.route = c.name;
  v.page = page;
  v.context = c.context;
  // Keys are read before the arguments object, so a bad key is the error reported when both are
  // wrong.
  for (const RouteKey& k : keys) v.values.append({k.key, readKey(c, k)});

  using Rule = RouteArgs::Rule;
  // argumentsPassed stays false here, even when the caller did pass an object.
  if (args.rule == Rule::ignored || args.rule == Rule::dropped) return v;
  v.argumentsPassed = c.arguments.isValid();
  if (!v.argumentsPassed) {
    if (args.rule == Rule::required)
      throw RouteError(QStringLiteral("%1: the arguments object is required").arg(c.path));
    if (args.rule == Rule::defaulted && args.makeDefault) v.arguments = args.makeDefault();
    return v;
  }
  // The match is by exact type name, so a derived or convertible type is refused. An empty list
  // skips the check.
  if (!args.types.isEmpty() && !args.types.contains(QByteArray(c.arguments.metaType().name())))
    throw RouteError(QStringLiteral("%1: arguments object of type %2, expected %3")
                         .arg(c.path, QString::fromUtf8(c.arguments.metaType().name()),
                              QString::fromUtf8(args.types.join(" or "))));
  v.arguments = c.arguments;
  return v;
}

// An empty list accepts any type, so adding types to anyArgs() narrows it instead of widening it.
RouteArgs orAny(RouteArgs a, QList<QByteArray> more) {
  a.types += more;
  return a;
}

const QList<RouteKey>& viewModeKeys() {
  static const QList<RouteKey> keys = {fixedValue("action", 2)};
  return keys;
}

qint64 routeDecimal(const RouteContext& c, const QString& key, const QString& text) {
  bool ok = false;
  // Spaces around the number are accepted: " 12 " gives 12. An empty text, "12.5" or a number
  // beyond 64 bits stops the route.
  const qint64 v = text.trimmed().toLongLong(&ok, 10);
  if (!ok) throw RouteError(QStringLiteral("%1: \"%2\" is not a whole number").arg(c.path, key));
  return v;
}

RouteAdjust onlyWhen(std::function<bool()> allowed) {
  return [allowed = std::move(allowed)](const RouteContext& c, RouteValues&) {
    if (allowed()) return;
    // This comes before the log and the toast, so that asking about a route shows the user
    // nothing.
    if (probing) throw RouteDenied();
    qCInfo(lcRouteTable).noquote() << "route" << c.name << "refused: no right";
    hooks::toastShow(QStringLiteral("无此权限"));
    throw RouteDenied();
  };
}

// Also asks the row's own step (onlyWhen), without a word: a tile or a search row for a page
// that would refuse is not shown.
bool RouteTable::mayOpen(const QString& name) {
  const qsizetype q = name.indexOf(QLatin1Char('?'));
  const RouteParams query = q < 0 ? RouteParams() : Router::parseQuery(name.mid(q + 1));
  const QString path = Router::pathOf(name);
  // The catalogue's rights are asked first; the row's own step can only refuse further, never
  // grant what they deny.
  if (!routeAllowed(path, query, HotKeys::functionKeyAccess())) return false;
  const auto probe = sharedRowProbes().constFind(path);
  if (probe == sharedRowProbes().constEnd()) return true;
  // The trial has no navigating page and no arguments object. A row that requires an object fails
  // its read here, and its step is still asked.
  RouteContext c;
  c.name = name;
  c.path = path;
  c.params = query;
  return (*probe)(c);
}

RouteHandler RouteTable::handler(const QString& page, QList<RouteKey> keys, RouteArgs args, RouteAdjust adjust) {
  return [page, keys = std::move(keys), args = std::move(args), adjust = std::move(adjust)](
             const RouteContext& c) -> QWidget* {
    // Asked before anything is read, so a user without the right gets the refusal and not the
    // error page for a malformed key. For a row on the client's router this already runs the step
    // once on trial, and it runs again below, so a step should do no more than check and adjust
    // the values.
    if (!mayOpen(c.name)) {
      qCInfo(lcRouteTable).noquote() << "route" << c.name << "refused: no right";
      hooks::toastShow(QStringLiteral("无此权限"));
      throw RouteDenied();
    }
    RouteValues values = read(c, page, keys, args);
    if (adjust) adjust(c, values);
    // The factory is looked up at each navigation, not when the row is defined. addRoute relies on
    // this, as it registers the factory after adding the row.
    if (const PageFactory factory = PageFactories::shared().find(page)) return factory(values);
    return Router::pending()(c);
  };
}

void RouteTable::add(const char* name, const char* page, QList<RouteKey> keys, RouteArgs args, RouteAdjust adjust) {
  // The router keeps a name's first definition; so does the record.
  if (&router_ == &Router::shared() && !router_.names().contains(QString::fromUtf8(name))) {
    sharedRowPages().insert(QString::fromUtf8(name), QString::fromUtf8(page));
    if (adjust)
      sharedRowProbes().insert(Router::pathOf(QString::fromUtf8(name)),
                               [page = QString::fromUtf8(page), keys, args, adjust](const RouteContext& c) {
                                 // The recorded probe answers true when the route may open, the
                                 // reverse of rowRefuses, and mayOpen returns it unchanged.
                                 return !rowRefuses(c, page, keys, args, adjust);
                               });
  }
  // Defined after the record is made: once the router knows the name, the check above would take
  // the row for a repeat and skip it. The moves must also stay here, since the probe copies the
  // same keys, arguments rule and step.
  router_.define(QString::fromUtf8(name),
                 handler(QString::fromUtf8(page), std::move(keys), std::move(args), std::move(adjust)));
}

QList<RouteTable::Row> RouteTable::rows() {
  QList<Row> out;
  const QHash<QString, QString>& pages = sharedRowPages();
  // A name defined since without a table is no row of one.
  for (const QString& name : Router::shared().names())
    if (const auto it = pages.constFind(name); it != pages.constEnd()) out.append({name, *it});
  return out;
}

QList<RouteTable::Row> RouteTable::rowsWithoutFactory(const PageFactories& f) {
  QList<Row> out = rows();
  out.removeIf([&f](const Row& r) { return f.contains(r.page); });
  return out;
}

}  // namespace tallora
