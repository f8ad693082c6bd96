#include "ui/pages/main/main_router.h"

#include "ui/shell/routers/route_table.h"

namespace tallora {

void MainRouter::initRouter(Router& router) {
  // In table order; each row names the page it builds (page_factories.h).
  RouteTable t(router);
  t.add("/home_page", "HomePage");
  t.add("/work_queue_page", "WorkQueuePage");
  t.add("/data_search_page", "DataSearchPage");
  t.add("/data_statistics_page", "DataStatisticsPage");
  t.add("/setting_page", "SettingPage");
  t.add("bvExportData", "BvExportDataPage");
}

}  // namespace tallora
