#include "ui/pages/areas.h"

namespace tallora {

std::span<const PageArea> pageAreas() {
  // One row per area, in alphabetical order, so that parallel branches add one line each.
  static const PageArea kAreas[] = {
      {"account", registerAccountRoutes, nullptr},  // its routes make their factories
      {"attendance", registerAttendanceRoutes, nullptr},  // its routes make their factories
      {"catalogue", registerCatalogueRoutes, nullptr},  // its routes make their factories
      {"checkout", registerCheckoutRoutes, nullptr},  // its routes make their factories
      {"common_view", registerCommonViewRoutes, registerCommonViewPages},
      {"customer", registerCustomerRoutes, nullptr},  // its routes make their factories
      {"data_search", registerDataSearchRoutes, nullptr},  // its routes make their factories
      {"default", registerDefaultRoutes, nullptr},  // its routes make their factories
      {"device", registerDeviceRoutes, nullptr},  // its routes make their factories
      {"employee", registerEmployeeRoutes, registerEmployeePages},
      {"main", registerMainRoutes, nullptr},  // its routes make their factories
      {"offer", registerOfferRoutes, nullptr},  // its routes make their factories
      {"payroll", registerPayrollRoutes, nullptr},  // its routes make their factories
      {"recharge", registerRechargeRoutes, nullptr},  // its routes make their factories
      {"reservation", registerReservationRoutes, nullptr},  // its routes make their factories
      {"setting", registerSettingRoutes, registerSettingPages},
      {"sms", registerSmsRoutes, nullptr},  // its routes make their factories
      {"staff", registerStaffRoutes, nullptr},  // its routes make their factories
      {"statistics", registerStatisticsRoutes, nullptr},  // its routes make their factories
      {"wechat", registerWechatRoutes, nullptr},  // its routes make their factories
      {"work_order", registerWorkOrderRoutes, nullptr},  // its routes make their factories
      {"work_queue", registerWorkQueueRoutes, registerWorkQueuePages},
  };
  return kAreas;
}

}  // namespace tallora
