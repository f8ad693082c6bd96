// The tabs of the phone-size main frame and the quick search: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerMainRoutes(RouteTable& t) {
  t.add("/QuickSearchMain", "QuickSearchMainPage");
  t.add("/home_page", "HomePage");
  t.add("/work_queue_page", "WorkQueuePage");
  t.add("/data_search_page", "DataSearchPage");
  t.add("/data_statistics_page", "DataStatisticsPage");
  t.add("/setting_page", "SettingPage");
}

}  // namespace tallora
