#include "ui/pages/main/main_router.h"

namespace tallora {

void MainRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/home_page"), p);  // HomePage
  router.define(QStringLiteral("/work_queue_page"), p);  // WorkQueuePage
  router.define(QStringLiteral("/data_search_page"), p);  // DataSearchPage
  router.define(QStringLiteral("/data_statistics_page"), p);  // DataStatisticsPage
  router.define(QStringLiteral("/setting_page"), p);  // SettingPage
  router.define(QStringLiteral("bvExportData"), p);  // BvExportDataPage
}

}  // namespace tallora
