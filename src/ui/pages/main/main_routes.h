#pragma once

// The routes of the phone-size main frame's tabs and the quick search (typed_route.h). None
// carries a key.

#include "ui/framework/routes/typed_route.h"

namespace tallora {

class DataSearchPage;
class DataStatisticsPage;
class HomePage;
class QuickSearchMainPage;
class SettingPage;
class WorkQueuePage;

struct QuickSearchMainRoute {
  static constexpr const char* path = "/QuickSearchMain";
  using Page = QuickSearchMainPage;
};

struct HomeTabRoute {
  static constexpr const char* path = "/home_page";
  using Page = HomePage;
};

struct WorkQueueTabRoute {
  static constexpr const char* path = "/work_queue_page";
  using Page = WorkQueuePage;
};

struct DataSearchTabRoute {
  static constexpr const char* path = "/data_search_page";
  using Page = DataSearchPage;
};

struct DataStatisticsTabRoute {
  static constexpr const char* path = "/data_statistics_page";
  using Page = DataStatisticsPage;
};

struct SettingTabRoute {
  static constexpr const char* path = "/setting_page";
  using Page = SettingPage;
};

}  // namespace tallora
