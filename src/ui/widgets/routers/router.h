#pragma once

// The route registry: a route name ("/CustomerMain?id=3") maps to a page factory. Names are
// matched case-sensitively, with or without one leading "/"; the query reaches the factory
// as a map from key to the list of its values, and a record travels as the navigation's
// arguments object.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace tallora {

using RouteParams = QMap<QString, QStringList>;

// A factory that cannot build its page from what it was given (a required key missing, a
// value of the wrong kind, no arguments object where one is required).
class RouteError : public std::runtime_error {
 public:
  explicit RouteError(const QString& message);
};

// A route that the user may not open: it has said so itself (its message shown), and no page
// opens.
class RouteDenied : public std::exception {
 public:
  const char* what() const noexcept override { return "route refused"; }
};

// What a page factory reads: the route's name, its query and the arguments object.
struct RouteContext {
  QString name;         // as navigated, query included
  QString path;         // the name without its query
  RouteParams params;
  QVariant arguments;
  QWidget* context = nullptr;  // the page that navigated

  // The first value of `key`; `def` when the key is absent.
  QString text(const QString& key, const QString& def = QString()) const;
  // The first value as a decimal integer; `def` when absent, RouteError when not a number.
  qint64 intOr(const QString& key, qint64 def) const;
  // As intOr, but the key must be present.
  qint64 requiredInt(const QString& key) const;
  // As intOr, none when absent.
  std::optional<qint64> intOrNone(const QString& key) const;
  // True exactly when the first value is the text "true".
  bool equalsTrue(const QString& key) const;
  // "true" or "false"; `def` when absent, RouteError for any other text.
  bool boolOr(const QString& key, bool def) const;
  // The first value (or `def` when absent) read as a JSON literal true, false or null
  // (none); RouteError for anything else. An empty `def` makes the key required.
  std::optional<bool> jsonBool(const QString& key, const QString& def = QString()) const;

  // The arguments object as a T; a new T when there is none, RouteError for another type.
  template <class T>
  T argsOr() const {
    if (!arguments.isValid()) return T{};
    return argsRequired<T>();
  }
  template <class T>
  T argsRequired() const {
    if (arguments.metaType() != QMetaType::fromType<T>())
      throw RouteError(QStringLiteral("%1: arguments object missing or of another type").arg(path));
    return arguments.value<T>();
  }
};

using RouteHandler = std::function<QWidget*(const RouteContext&)>;

class Router {
 public:
  // The client's one router: the shell defines every route on it at start
  // (Routes::initRoutes), and every navigation builds its page through it.
  static Router& shared();
  // The factory of a route whose page is not built yet: the shared placeholder naming it.
  static RouteHandler pending();

  struct Match {
    RouteHandler handler;
    QString path;  // the defined name
    RouteParams params;
  };

  // Defines a route. The first definition of a name wins; the name "/" alone is the default
  // route, which can be defined once (RouteError "Default route was already defined").
  void define(const QString& name, RouteHandler handler);
  // The route of a name and its query; none when nothing matches.
  std::optional<Match> match(const QString& name) const;
  // The page of a route name: its factory's page, the not-found handler's (NotFoundPage
  // without one) when nothing matches, or the error page when the factory fails (logged,
  // never thrown). None when the handler refused the route (RouteDenied): nothing opens.
  QWidget* buildPage(const QString& name, QWidget* context = nullptr, const QVariant& arguments = QVariant()) const;

  void setNotFoundHandler(RouteHandler handler) { notFound_ = std::move(handler); }
  const RouteHandler& notFoundHandler() const { return notFound_; }

  // Every defined name, in definition order, each once.
  QStringList names() const { return order_; }
  bool contains(const QString& name) const { return match(name).has_value(); }
  void clear();

  // The query after "?": `name=value` pairs joined by "&", "+" read as a space, then
  // percent-escapes decoded; a key met again adds its value to the same list.
  static RouteParams parseQuery(const QString& query);
  // The name without one leading "/" and without its query.
  static QString pathOf(const QString& name);

 private:
  QHash<QString, RouteHandler> routes_;  // by path without the leading "/"
  QStringList order_;
  std::optional<RouteHandler> default_;
  RouteHandler notFound_;
};

// A table of routes; each defines its own on the registry once, at start.
class IRouterProvider {
 public:
  virtual ~IRouterProvider() = default;
  virtual void initRouter(Router& router) = 0;
};

}  // namespace tallora
