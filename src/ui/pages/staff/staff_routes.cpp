// Staff: employees, job titles and commission schemes, join applications, the turn-queue setup, rights and accounts:
// the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerStaffRoutes(RouteTable& t) {
  t.add("/EmployeeMain", "EmployeeMainPage", {boolKey("select"), intKey("targetstoreid")});
  t.add("/EmployeeEdit", "EmployeeEditPage", {requiredInt("action")}, objectArgs<EmployeeItemEntity>());
  t.add("EmployeeSort", "EmployeeSortPage");
  t.add("/EmployeeBindService", "EmployeeBindServicePage", {}, objectArgs<EmployeeItemEntity>());
  t.add("EmployeeCrossAdd", "EmployeeCrossAddPage");
  // Join applications and the turn queue.
  t.add("ApplicationMain", "EmployeeApplicationMainPage");
  t.add("TurnQueueMain", "TurnQueueEditPage");
  t.add("TurnRefEmployeeMain", "TurnRefEmployeeSortPage");
  t.add("TurnRefEmployeeSelect", "TurnRefEmployeeAddMainPage", {}, listArgs<qint64>());
  t.add("/PositionSetting", "EmployeeTitleMainPage");
  t.add("/AddPosition", "AddPositionEditPage", {intKey("action")}, objectArgs<TitleEntity>());
  t.add("/AddPerladder", "AddLadderPage", {intKey("action"), requiredText("per"), boolKey("isPointsLadder")},
        mapArgs());
  t.add("/AllServiceLadderDeductEditPage", "AllServiceLadderDeductEditPage", {intKey("action")},
        objectArgs<DeductEntity>());
  t.add("/RatioPairDectForPrice", "RatioPairDeductEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/FixedDeDuctPerService", "FixedDeductPerServicePage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/RatioDeductPerService", "RatioDeductPerServicePage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/LadderDeductPerservice", "LadderDeductPerServiceEditPage", {requiredText("per"), intKey("action")},
        objectArgs<DeductEntity>());
  t.add("/AddDeductPerHour", "FixPerHourDeductEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/AddRatioDeductPrice", "RatioDeductServiceEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/serviceDetail", "ServicePage", {intKey("action"), intKey("type")}, requiredObject<DeductEntity>());
  t.add("/accountantManage", "AccountantManage");
  t.add("/shopLeaderManage", "ShopleaderManage");
  t.add("/accountantManageEdit", "AccountantManageEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
  t.add("/shopLeaderManageEdit", "ShopLeaderEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
  t.add("/authManage", "AuthManageMainPage", viewModeKeys());
}

}  // namespace tallora
