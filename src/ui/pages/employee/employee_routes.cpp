// The technician's own pages: the route table.

#include "ui/pages/areas.h"

#include "core/entity/date_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerEmployeeRoutes(RouteTable& t) {
  t.add("/myWorkOrder", "EmpWorkOrderMainPage");
  t.add("/myWorkOrderEdit", "EmpOrderEditPage", {requiredInt("id"), requiredInt("action")},
        objectArgs<WorkOrderEntity>());
  t.add("/myQueue", "QueueStatePage");
  t.add("/myAppointMent", "EmplyeeReservePage");
  t.add("/myServices", "EmpSvcCountPage", {fixedValue("action", 2)});
  // "assignType" -1: every kind (no value).
  t.add("/empSvcDeduct", "EmplyeeSvcDeductPage", {requiredInt("assignType")}, objectArgs<DateEntity>(),
        [](const RouteContext&, RouteValues& v) {
          if (v.integer(QStringLiteral("assignType")) == -1) v.set(QStringLiteral("assignType"), QVariant());
        });
  // Values: "add", and "title" after it.
  t.add("/empAddMinus", "EmpAddMinusPage", {requiredJsonBool("add")}, objectArgs<DateEntity>(),
        [](const RouteContext&, RouteValues& v) {
          v.set(QStringLiteral("title"),
                v.flag(QStringLiteral("add")) ? QStringLiteral("加项总额") : QStringLiteral("减项总额"));
        });
  // Values: "type", and "title" after it.
  t.add("/empCommision", "EmpCommisionPage", {requiredInt("type")}, objectArgs<DateEntity>(),
        [](const RouteContext&, RouteValues& v) {
          v.set(QStringLiteral("title"), v.integer(QStringLiteral("type")) != 0 ? QStringLiteral("推荐办卡提成")
                                                                                : QStringLiteral("推荐充值提成"));
        });
  t.add("/goodsSellingDeduct", "EmpSellingDeductPage");
  t.add("/salaryPrepay", "SalaryLoanRecordPage", {jsonBool("isEmp")});
  t.add("/salaryPayRecord", "EmpPayRollPage");
}

}  // namespace tallora
