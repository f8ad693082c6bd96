// The tabs of the phone-size main frame and the quick search: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/main/main_routes.h"
#include "ui/pages/main/phone_main_page.h"
#include "ui/pages/main/quick_search_main_page.h"
#include "ui/pages/work_queue/work_queue_page.h"

namespace tallora {

void registerMainRoutes(RouteTable& t) {
  addRoute<QuickSearchMainRoute>(t);
  addRoute<HomeTabRoute>(t);
  addRoute<WorkQueueTabRoute>(t);
  addRoute<DataSearchTabRoute>(t);
  addRoute<DataStatisticsTabRoute>(t);
  addRoute<SettingTabRoute>(t);
}

}  // namespace tallora
