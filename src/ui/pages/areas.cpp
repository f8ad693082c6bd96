#include "ui/pages/areas.h"

namespace tallora {

std::span<const PageArea> pageAreas() {
  // One row per area, in alphabetical order, so that parallel branches add one line each.
  static const PageArea kAreas[] = {
      {"account", registerAccountRoutes},
      {"attendance", registerAttendanceRoutes},
      {"catalogue", registerCatalogueRoutes},
      {"checkout", registerCheckoutRoutes},
      {"common_view", registerCommonViewRoutes},
      {"customer", registerCustomerRoutes},
      {"data_search", registerDataSearchRoutes},
      {"default", registerDefaultRoutes},
      {"device", registerDeviceRoutes},
      {"employee", registerEmployeeRoutes},
      {"main", registerMainRoutes},
      {"offer", registerOfferRoutes},
      {"payroll", registerPayrollRoutes},
      {"recharge", registerRechargeRoutes},
      {"reservation", registerReservationRoutes},
      {"setting", registerSettingRoutes},
      {"sms", registerSmsRoutes},
      {"staff", registerStaffRoutes},
      {"statistics", registerStatisticsRoutes},
      {"wechat", registerWechatRoutes},
      {"work_order", registerWorkOrderRoutes},
      {"work_queue", registerWorkQueueRoutes},
  };
  return kAreas;
}

}  // namespace tallora
