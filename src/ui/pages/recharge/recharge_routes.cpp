// Recharge, new member with charge, recharge activities and card deduction: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/charge_activity_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerRechargeRoutes(RouteTable& t) {
  t.add("/CustomerCreateAndCharge", "CustomerCreateAndChargePage");
  t.add("/ChargeActivityAdd", "CustomerChargeAddPage", {intKey("customerId"), intKey("tag")});
  // Recharge activities and time-slot offers.
  t.add("/RechargeActivityMain", "RechargeActivityMainPage", {boolKey("sort"), boolKey("select")});
  t.add("/RechargeActivityEdit", "RechargeActivityEditPage", {intKey("action")}, objectArgs<ChargeActivityEntity>());
  t.add("/RechargeActivityServiceList", "RechargeActivityServiceMainPage", {intKey("action")},
        namedObject("ChargeActivityServiceArguments"));
  t.add("/RechargeActivityServiceEdit", "RechargeActivityServiceEditPage", {},
        namedObject("ChargeActivityServiceArguments"));
  t.add("/RechargeActivityCopy", "RechargeActivityCopyPage");
  t.add("/CardDeductEdit", "CardDeductEditPage");
}

}  // namespace tallora
