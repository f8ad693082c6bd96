// Recharge, new member with charge, recharge activities and card deduction: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/recharge/card_deduct_edit_page.h"
#include "ui/pages/recharge/customer_charge_add_page.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/pages/recharge/recharge_activity_copy_page.h"
#include "ui/pages/recharge/recharge_activity_edit_page.h"
#include "ui/pages/recharge/recharge_activity_main_page.h"
#include "ui/pages/recharge/recharge_activity_service_pages.h"
#include "ui/pages/recharge/recharge_routes.h"

namespace tallora {

void registerRechargeRoutes(RouteTable& t) {
  addRoute<CustomerCreateAndChargeRoute>(t);
  addRoute<ChargeActivityAddRoute>(t);
  // Recharge activities and time-slot offers.
  addRoute<RechargeActivityMainRoute>(t);
  addRoute<RechargeActivityEditRoute>(t);
  addRoute<RechargeActivityServiceListRoute>(t);
  addRoute<RechargeActivityServiceEditRoute>(t);
  addRoute<RechargeActivityCopyRoute>(t);
  addRoute<CardDeductEditRoute>(t);
}

}  // namespace tallora
