#pragma once

// The business areas of the pages, one folder each directly under src/ui/pages/ (base/ and
// dialog/ hold the shared page pieces and are no area). Each area has its route table,
// <area>/<area>_routes.cpp with register<Area>Routes: one addRoute line per route struct of
// <area>_routes.h, which makes the row and its page's factory (typed_route.h). A new area is
// one folder, one declaration below and one row of pageAreas() in areas.cpp.

#include <span>

namespace tallora {

class RouteTable;

void registerAccountRoutes(RouteTable& t);
void registerAttendanceRoutes(RouteTable& t);
void registerCatalogueRoutes(RouteTable& t);
void registerCheckoutRoutes(RouteTable& t);
void registerCommonViewRoutes(RouteTable& t);
void registerCustomerRoutes(RouteTable& t);
void registerDataSearchRoutes(RouteTable& t);
void registerDefaultRoutes(RouteTable& t);
void registerDeviceRoutes(RouteTable& t);
void registerEmployeeRoutes(RouteTable& t);
void registerMainRoutes(RouteTable& t);
void registerOfferRoutes(RouteTable& t);
void registerPayrollRoutes(RouteTable& t);
void registerRechargeRoutes(RouteTable& t);
void registerReservationRoutes(RouteTable& t);
void registerSettingRoutes(RouteTable& t);
void registerSmsRoutes(RouteTable& t);
void registerStaffRoutes(RouteTable& t);
void registerStatisticsRoutes(RouteTable& t);
void registerWechatRoutes(RouteTable& t);
void registerWorkOrderRoutes(RouteTable& t);
void registerWorkQueueRoutes(RouteTable& t);

struct PageArea {
  const char* folder;
  void (*routes)(RouteTable& t);
};

// The areas in alphabetical order of their folders.
std::span<const PageArea> pageAreas();

}  // namespace tallora
