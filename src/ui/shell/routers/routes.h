#pragma once

// The client's route tables, defined once at start on the one router (Router::shared):
// the top-level routes and the seven tables of the pages.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "ui/widgets/routers/router.h"

class QWidget;

namespace tallora {

class Routes {
 public:
  // Not-found handler, the twelve top-level routes, then the tables in their order.
  // Calling it again starts from an empty registry.
  static void initRoutes();
  static QList<IRouterProvider*> listRouter();
};

}  // namespace tallora
