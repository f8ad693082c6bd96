// Staff: employees, job titles and commission schemes, join applications, the turn-queue setup, rights and accounts:
// the route table.

#include "ui/pages/areas.h"

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "ui/framework/routes/route_rights.h"
#include "ui/pages/staff/add_position_edit_page.h"
#include "ui/pages/staff/application_main_page.h"
#include "ui/pages/staff/auth_manage_page.h"
#include "ui/pages/staff/boss_accounts_pages.h"
#include "ui/pages/staff/employee_pages.h"
#include "ui/pages/staff/employee_title_main_page.h"
#include "ui/pages/staff/ladder_pages.h"
#include "ui/pages/staff/service_commission_pages.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/pages/staff/turn_queue_pages.h"
#include "ui/pages/staff/whole_store_deduct_pages.h"

namespace tallora {

RouteArgs workingRulesArgs() {
  return {RouteArgs::Rule::defaulted, {routeTypeName<DeductRules>()}, [] {
            return QVariant::fromValue(std::make_shared<DeductEntity>());
          }};
}

namespace {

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
  addRoute<EmployeeMainRoute>(t, employeeListRight);
  addRoute<EmployeeEditRoute>(t, needsRight(AllAuth::em));
  addRoute<EmployeeSortRoute>(t, needsRight(AllAuth::em));
  addRoute<EmployeeBindServiceRoute>(t, needsRight(AllAuth::em));
  addRoute<EmployeeCrossAddRoute>(t, needsRight(AllAuth::em));
  // Join applications and the turn queue.
  addRoute<ApplicationMainRoute>(t, needsRight(AllAuth::ea));
  addRoute<TurnQueueMainRoute>(t, needsRight(AllAuth::wqm));
  addRoute<TurnRefEmployeeMainRoute>(t, needsRight(AllAuth::wqm));
  addRoute<TurnRefEmployeeSelectRoute>(t, needsRight(AllAuth::wqm));
  addRoute<PositionSettingRoute>(t, needsTitleRight);
  addRoute<AddPositionRoute>(t, needsTitleRight);
  addRoute<AddPerladderRoute>(t, needsTitleRight);
  addRoute<AllServiceLadderDeductEditRoute>(t, needsTitleRight);
  addRoute<RatioPairDectForPriceRoute>(t, needsTitleRight);
  addRoute<FixedDeDuctPerServiceRoute>(t, needsTitleRight);
  addRoute<RatioDeductPerServiceRoute>(t, needsTitleRight);
  addRoute<LadderDeductPerserviceRoute>(t, needsTitleRight);
  addRoute<AddDeductPerHourRoute>(t, needsTitleRight);
  addRoute<AddRatioDeductPriceRoute>(t, needsTitleRight);
  addRoute<ServiceDetailRoute>(t, needsTitleRight);
  addRoute<AccountantManageRoute>(t, needsBoss);
  addRoute<ShopLeaderManageRoute>(t, needsBoss);
  addRoute<AccountantManageEditRoute>(t, needsBoss);
  addRoute<ShopLeaderManageEditRoute>(t, needsBoss);
  addRoute<AuthManageRoute>(t, needsBoss);
}

}  // namespace tallora
