#include "lib/api/areas.h"

#include "lib/api/account/attachment_api.h"
#include "lib/api/account/auth_api.h"
#include "lib/api/account/security_api.h"
#include "lib/api/account/service_api.h"
#include "lib/api/account/sms_api.h"
#include "lib/api/account/wx_api.h"
#include "lib/api/account/wx_broadcast_api.h"
#include "lib/api/account/wx_kf_api.h"
#include "lib/api/addminus_api.h"
#include "lib/api/announcement_api.h"
#include "lib/api/attendance_api.h"
#include "lib/api/audit_api.h"
#include "lib/api/authority_api.h"
#include "lib/api/cases_api.h"
#include "lib/api/cash_api.h"
#include "lib/api/catalogue_api.h"
#include "lib/api/chain_api.h"
#include "lib/api/consume_api.h"
#include "lib/api/customer_api.h"
#include "lib/api/employee_api.h"
#include "lib/api/goods_api.h"
#include "lib/api/grade_api.h"
#include "lib/api/join_api.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/member_stat_api.h"
#include "lib/api/notice_api.h"
#include "lib/api/offer_api.h"
#include "lib/api/option_api.h"
#include "lib/api/order_api.h"
#include "lib/api/payment_api.h"
#include "lib/api/payroll_api.h"
#include "lib/api/queue_api.h"
#include "lib/api/recharge_api.h"
#include "lib/api/recharge_log_api.h"
#include "lib/api/reservation_api.h"
#include "lib/api/schedule_api.h"
#include "lib/api/room_api.h"
#include "lib/api/routes.h"
#include "lib/api/sales_stat_api.h"
#include "lib/api/session_api.h"
#include "lib/api/sms_api.h"
#include "lib/api/staff_stat_api.h"
#include "lib/api/wechat_shop_api.h"
#include "lib/api/work_log_api.h"

namespace tallora::standin {

// One line per area, in any order: an endpoint or module claimed twice stops the server
// from starting.
void registerStoreAreas(StoreRoutes& routes) {
  registerAddminusApi(routes);
  registerAnnouncementApi(routes);
  registerAttendanceApi(routes);
  registerAuditApi(routes);
  registerSalesStatApi(routes);
  registerAuthorityApi(routes);
  registerCasesApi(routes);
  registerCashApi(routes);
  registerCatalogueApi(routes);
  registerChainApi(routes);
  registerConsumeApi(routes);
  registerCustomerApi(routes);
  registerEmployeeApi(routes);
  registerGoodsApi(routes);
  registerGradeApi(routes);
  registerJoinApi(routes);
  registerMaintenanceApi(routes);
  registerMemberStatApi(routes);
  registerNoticeApi(routes);
  registerOfferApi(routes);
  registerOptionApi(routes);
  registerOrderApi(routes);
  registerPaymentApi(routes);
  registerPayrollApi(routes);
  registerQueueApi(routes);
  registerRechargeApi(routes);
  registerRechargeLogApi(routes);
  registerReservationApi(routes);
  registerScheduleApi(routes);
  registerRoomApi(routes);
  registerSessionApi(routes);
  registerSmsApi(routes);
  registerStaffStatApi(routes);
  registerWechatShopApi(routes);
  registerWorkLogApi(routes);
}

void registerAccountAreas(AccountRoutes& routes) {
  registerAttachmentApi(routes);
  registerAccountAuthApi(routes);
  registerAccountSecurityApi(routes);
  registerAccountServiceApi(routes);
  registerAccountSmsApi(routes);
  registerWxApi(routes);
  registerWxBroadcastApi(routes);
  registerWxKfApi(routes);
}

}  // namespace tallora::standin
