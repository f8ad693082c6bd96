#pragma once

// The client's one route registry, filled once at start: the top-level routes and the
// seven route tables.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "ui/shell/routers/router.h"

class QWidget;

namespace tallora {

class Routes {
 public:
  static Router& router();

  // Not-found handler, the twelve top-level routes, then the tables in their order.
  // Calling it again starts from an empty registry.
  static void initRoutes();
  static QList<IRouterProvider*> listRouter();

  // The page of a route name: its factory's page, `NotFoundPage` when nothing matches, or
  // the error page when the factory fails (logged, never thrown).
  static QWidget* buildPage(const QString& name, QWidget* context = nullptr,
                            const QVariant& arguments = QVariant());

  // The factory of a route whose page is not built yet: the shared placeholder naming it.
  static RouteHandler pending();
};

}  // namespace tallora
