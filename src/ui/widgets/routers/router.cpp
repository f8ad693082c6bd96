/*
 * Turns a route name into a widget: the path part picks a handler from a hash, and the handler
 * runs with a RouteContext that carries the decoded query, the arguments and the navigating
 * widget. The RouteContext readers convert query text to typed values and throw RouteError for
 * text they cannot read; buildPage catches that and opens an error page instead. Definitions may
 * wait until Router::shared() is called, which runs them before it returns the router.
 */
#include "ui/widgets/routers/router.h"
#include "ui/widgets/routers/router_first_use.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

#include "ui/widgets/routers/not_found_page.h"

namespace tallora {

RouteError::RouteError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {
Q_LOGGING_CATEGORY(lcRoutes, "tallora.ui.routes")

QString decodeComponent(QString s) {
  // Plus signs are replaced before the percent-escapes are decoded, so an escaped plus survives:
  // "a%2Bb+c" gives "a+b c".
  s.replace(QLatin1Char('+'), QLatin1Char(' '));
  return QUrl::fromPercentEncoding(s.toUtf8());
}

std::optional<qint64> parseDecimal(const QString& text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace

// A key that is present without a value, as in "?id" or "?id=", gives an empty text and not `def`,
// because parseQuery stores an empty string for it.
QString RouteContext::text(const QString& key, const QString& def) const {
  const auto it = params.constFind(key);
  return it == params.constEnd() || it->isEmpty() ? def : it->first();
}

std::optional<qint64> RouteContext::intOrNone(const QString& key) const {
  const auto it = params.constFind(key);
  if (it == params.constEnd() || it->isEmpty()) return std::nullopt;
  // Only an absent key gives none: "?id=" throws, as do "4.5" and a number beyond 64 bits, while
  // spaces around the digits are accepted.
  const auto v = parseDecimal(it->first());
  if (!v) throw RouteError(QStringLiteral("%1: \"%2\" is not a whole number").arg(path, key));
  return v;
}

qint64 RouteContext::intOr(const QString& key, qint64 def) const {
  return intOrNone(key).value_or(def);
}

qint64 RouteContext::requiredInt(const QString& key) const {
  const auto v = intOrNone(key);
  if (!v) throw RouteError(QStringLiteral("%1: \"%2\" is required").arg(path, key));
  return *v;
}

bool RouteContext::equalsTrue(const QString& key) const {
  return text(key) == QLatin1String("true");
}

bool RouteContext::boolOr(const QString& key, bool def) const {
  if (!params.contains(key)) return def;
  const QString v = text(key);
  if (v == QLatin1String("true")) return true;
  if (v == QLatin1String("false")) return false;
  throw RouteError(QStringLiteral("%1: \"%2\" is not true or false").arg(path, key));
}

std::optional<bool> RouteContext::jsonBool(const QString& key, const QString& def) const {
  const QString v = params.contains(key) ? text(key) : def;
  // An absent key without a default leaves a null text and is reported as missing; the none result
  // is kept for the literal null.
  if (v.isNull()) throw RouteError(QStringLiteral("%1: \"%2\" is required").arg(path, key));
  const QString t = v.trimmed();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  if (t == QLatin1String("null")) return std::nullopt;
  throw RouteError(QStringLiteral("%1: \"%2\" is not a JSON true, false or null").arg(path, key));
}

QString Router::pathOf(const QString& name) {
  QString p = name;
  // The query is cut before the path is looked at, so a "/" inside a query value (a web
  // address) stays in the query.
  const int q = p.indexOf(QLatin1Char('?'));
  if (q >= 0) p.truncate(q);
  if (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  return p;
}

void Router::define(const QString& name, RouteHandler handler) {
  // Tested before pathOf, which would turn "/" into an empty key. The default route throws on a
  // second definition, while a repeated ordinary name is ignored.
  if (name == QLatin1String("/")) {
    if (default_) throw RouteError(QStringLiteral("Default route was already defined"));
    default_ = std::move(handler);
    return;
  }
  const QString key = pathOf(name);
  if (routes_.contains(key)) return;  // the first definition wins
  routes_.insert(key, std::move(handler));
  order_.append(name);
}

std::optional<Router::Match> Router::match(const QString& name) const {
  const int q = name.indexOf(QLatin1Char('?'));
  const QString query = q >= 0 ? name.mid(q + 1) : QString();
  const QString key = pathOf(name);
  RouteHandler handler;
  // "/" and "/?a=1" both reach the default route; an empty name, or a query without the slash, is
  // looked up in the hash like other names.
  if (key.isEmpty() && name.startsWith(QLatin1Char('/')) && default_) {
    handler = *default_;
  } else {
    const auto it = routes_.constFind(key);
    if (it == routes_.constEnd()) return std::nullopt;
    handler = *it;
  }
  return Match{handler, key, parseQuery(query)};
}

// Afterwards "/" can be defined again. A callback still waiting for Router::shared() is kept.
void Router::clear() {
  routes_.clear();
  order_.clear();
  default_.reset();
  notFound_ = nullptr;
}

RouteParams Router::parseQuery(const QString& query) {
  RouteParams out;
  if (query.isEmpty()) return out;
  // The query is split before decoding, so an escaped "&" stays inside its value. A value runs to
  // the next "&" and may contain "=": "a=1&a=2&b=x=y" gives a the list 1, 2 and b the single value
  // "x=y".
  static const QRegularExpression pair(QStringLiteral("([^&=]+)=?([^&]*)"));
  auto it = pair.globalMatch(query);
  while (it.hasNext()) {
    const auto m = it.next();
    out[decodeComponent(m.captured(1))].append(decodeComponent(m.captured(2)));
  }
  return out;
}

namespace {

std::function<void()>& pendingDefinitions() {
  static std::function<void()> define;
  return define;
}

}  // namespace

Router& Router::shared() {
  static Router r;
  // Taken before it runs: the definitions use the router themselves.
  if (auto define = std::exchange(pendingDefinitions(), nullptr)) define();
  return r;
}

// A second call before Router::shared() replaces the waiting callback; a call after it is run by
// the next Router::shared().
void defineRoutesOnFirstUse(std::function<void()> define) { pendingDefinitions() = std::move(define); }

RouteHandler Router::pending() {
  return [](const RouteContext& c) -> QWidget* { return new PendingRoutePage(c.name); };
}

QWidget* Router::buildPage(const QString& name, QWidget* context, const QVariant& arguments) const {
  RouteContext c;
  c.name = name;
  c.path = pathOf(name);
  c.arguments = arguments;
  c.context = context;
  const auto m = match(name);
  RouteHandler handler;
  if (m) {
    handler = m->handler;
    c.params = m->params;
  } else {
    // The name only, no parameters.
    handler = notFound_;
    if (!handler) return new NotFoundPage();
  }
  // RouteDenied is itself a std::exception, so its catch must stay first; otherwise a refused
  // route would open the error page. Callers must expect the null that it returns.
  try {
    QWidget* page = handler ? handler(c) : nullptr;
    return page ? page : new QWidget();  // a factory that gives nothing: an empty page
  } catch (const RouteDenied&) {
    return nullptr;
  } catch (const std::exception& e) {
    qCWarning(lcRoutes).noquote() << "route" << c.path << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcRoutes).noquote() << "route" << c.path << "failed";
  }
  return new RouteErrorPage(name);
}

}  // namespace tallora
