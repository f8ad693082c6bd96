// Staff: employees, job titles and commission schemes, join applications, the turn-queue setup, rights and accounts:
// the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/staff/title_save.h"

namespace tallora {

namespace {

// The title editor's working rules; a new set when none is passed.
RouteArgs workingRules() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<DeductRules>()}, [] {
            return QVariant::fromValue(std::make_shared<DeductEntity>());
          }};
}

// The job-title pages are the title manager's ("员工职位管理"), however they are reached.
const RouteAdjust needsTitleRight = onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::etm); });

// The employee list is the employee manager's; as a picker of other pages it is open.
void employeeListRight(const RouteContext& c, RouteValues& v) {
  if (v.flag(QStringLiteral("select"))) return;
  needsRight(AllAuth::em)(c, v);
}

// The rights and the accounts are the boss's, however their pages are reached.
const RouteAdjust needsBoss = onlyWhen([] { return GlobalInfo::role == RoleEnum::BOSS; });

}  // namespace

void registerStaffRoutes(RouteTable& t) {
  t.add("/EmployeeMain", "EmployeeMainPage", {boolKey("select"), intKey("targetstoreid")}, {}, employeeListRight);
  t.add("/EmployeeEdit", "EmployeeEditPage", {requiredInt("action")}, objectArgs<EmployeeItemEntity>(),
        needsRight(AllAuth::em));
  t.add("EmployeeSort", "EmployeeSortPage", {}, {}, needsRight(AllAuth::em));
  t.add("/EmployeeBindService", "EmployeeBindServicePage", {}, objectArgs<EmployeeItemEntity>(), needsRight(AllAuth::em));
  t.add("EmployeeCrossAdd", "EmployeeCrossAddPage", {}, {}, needsRight(AllAuth::em));
  // Join applications and the turn queue.
  t.add("ApplicationMain", "EmployeeApplicationMainPage", {}, {}, needsRight(AllAuth::ea));
  t.add("TurnQueueMain", "TurnQueueEditPage", {}, {}, needsRight(AllAuth::wqm));
  t.add("TurnRefEmployeeMain", "TurnRefEmployeeSortPage", {}, {}, needsRight(AllAuth::wqm));
  t.add("TurnRefEmployeeSelect", "TurnRefEmployeeAddMainPage", {}, listArgs<qint64>(), needsRight(AllAuth::wqm));
  t.add("/PositionSetting", "EmployeeTitleMainPage", {}, {}, needsTitleRight);
  t.add("/AddPosition", "AddPositionEditPage", {intKey("action")}, objectArgs<TitleEntity>(), needsTitleRight);
  t.add("/AddPerladder", "AddLadderPage", {intKey("action"), requiredText("per"), boolKey("isPointsLadder")}, mapArgs(),
        needsTitleRight);
  t.add("/AllServiceLadderDeductEditPage", "AllServiceLadderDeductEditPage", {intKey("action")}, workingRules(),
        needsTitleRight);
  t.add("/RatioPairDectForPrice", "RatioPairDeductEditPage", {intKey("action")}, workingRules(), needsTitleRight);
  t.add("/FixedDeDuctPerService", "FixedDeductPerServicePage", {intKey("action")}, workingRules(), needsTitleRight);
  t.add("/RatioDeductPerService", "RatioDeductPerServicePage", {intKey("action")}, workingRules(), needsTitleRight);
  t.add("/LadderDeductPerservice", "LadderDeductPerServiceEditPage", {requiredText("per"), intKey("action")},
        workingRules(), needsTitleRight);
  t.add("/AddDeductPerHour", "FixPerHourDeductEditPage", {intKey("action")}, workingRules(), needsTitleRight);
  t.add("/AddRatioDeductPrice", "RatioDeductServiceEditPage", {intKey("action")}, workingRules(), needsTitleRight);
  t.add("/serviceDetail", "ServicePage", {intKey("action"), intKey("type")}, requiredObject<DeductRules>(),
        needsTitleRight);
  t.add("/accountantManage", "AccountantManage", {}, {}, needsBoss);
  t.add("/shopLeaderManage", "ShopleaderManage", {}, {}, needsBoss);
  t.add("/accountantManageEdit", "AccountantManageEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>(),
        needsBoss);
  t.add("/shopLeaderManageEdit", "ShopLeaderEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>(), needsBoss);
  t.add("/authManage", "AuthManageMainPage", viewModeKeys(), {}, needsBoss);
}

}  // namespace tallora
