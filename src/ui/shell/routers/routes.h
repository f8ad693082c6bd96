#pragma once

// The client's route tables, defined once at start on the one router (Router::shared):
// the top-level routes and the table of each area of the pages (ui/pages/areas.h). Each row reads its values by the
// rules of route_table.h and hands them to its page's factory (page_factories.h says how a
// page registers one), else opens the shared placeholder.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "ui/widgets/routers/router.h"

class QWidget;

namespace tallora {

class Routes {
 public:
  // The not-found handler, the shell's own routes, then the areas' tables in the areas'
  // order; each route's addRoute line registers its page's factory. Calling it again starts
  // from empty registries.
  static void initRoutes();
  static QList<IRouterProvider*> listRouter();
};

}  // namespace tallora
