#pragma once

// The business areas of the pages, one folder each directly under src/ui/pages/ (base/ and
// dialog/ hold the shared page pieces and are no area). Each area has its route table,
// <area>/<area>_routes.cpp with register<Area>Routes, and once it has pages the factories
// of its pages, register<Area>Pages, which the table's rows name by class (a row whose
// class no factory registers opens the placeholder page). A new area is one folder, one
// pair of declarations below and one row of pageAreas() in areas.cpp.

#include <span>

namespace tallora {

class PageFactories;
class RouteTable;

void registerAccountRoutes(RouteTable& t);
void registerAttendanceRoutes(RouteTable& t);
void registerCatalogueRoutes(RouteTable& t);
void registerCheckoutRoutes(RouteTable& t);
void registerCommonViewRoutes(RouteTable& t);
void registerCommonViewPages(PageFactories& f);
void registerCustomerRoutes(RouteTable& t);
void registerDataSearchRoutes(RouteTable& t);
void registerDefaultRoutes(RouteTable& t);
void registerDeviceRoutes(RouteTable& t);
void registerEmployeeRoutes(RouteTable& t);
void registerEmployeePages(PageFactories& f);
void registerMainRoutes(RouteTable& t);
void registerOfferRoutes(RouteTable& t);
void registerPayrollRoutes(RouteTable& t);
void registerRechargeRoutes(RouteTable& t);
void registerReservationRoutes(RouteTable& t);
void registerSettingRoutes(RouteTable& t);
void registerSettingPages(PageFactories& f);
void registerSmsRoutes(RouteTable& t);
void registerStaffRoutes(RouteTable& t);
void registerStatisticsRoutes(RouteTable& t);
void registerWechatRoutes(RouteTable& t);
void registerWorkOrderRoutes(RouteTable& t);
void registerWorkQueueRoutes(RouteTable& t);
void registerWorkQueuePages(PageFactories& f);

struct PageArea {
  const char* folder;
  void (*routes)(RouteTable& t);
  void (*pages)(PageFactories& f);  // none while the area has no page built
};

// The areas in alphabetical order of their folders.
std::span<const PageArea> pageAreas();

}  // namespace tallora
