#pragma once

// The routes of the staff pages (typed_route.h): employees, job titles and the commission
// rules of a title, join applications, the turn-queue setup, the boss's rights and accounts.
// An editor's `action` is its mode: 0 adds, 1 changes, 2 shows.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/staff/title_save.h"

namespace tallora {

namespace staff {
class EmployeeMainPage;
}
class AccountantManage;
class AccountantManageEditPage;
class AddLadderPage;
class AddPositionEditPage;
class AllServiceLadderDeductEditPage;
class AuthManageMainPage;
class EmployeeApplicationMainPage;
class EmployeeBindServicePage;
class EmployeeCrossAddPage;
class EmployeeEditPage;
class EmployeeSortPage;
class EmployeeTitleMainPage;
class FixPerHourDeductEditPage;
class FixedDeductPerServicePage;
class LadderDeductPerServiceEditPage;
class RatioDeductPerServicePage;
class RatioDeductServiceEditPage;
class RatioPairDeductEditPage;
class ServicePage;
class ShopLeaderEditPage;
class ShopleaderManage;
class TurnQueueEditPage;
class TurnRefEmployeeAddMainPage;
class TurnRefEmployeeSortPage;

// The working rules a commission page shares with the title editor; a new set when none is
// passed.
RouteArgs workingRulesArgs();

// The store's employees; `select`: as another page's picker (closing with the row), of the
// store `targetStoreId` when given.
struct EmployeeMainRoute {
  static constexpr const char* path = "/EmployeeMain";
  using Page = staff::EmployeeMainPage;
  bool select = false;
  qint64 targetStoreId = 0;
  static QList<RouteField<EmployeeMainRoute>> keys() {
    return {routeKey("select", &EmployeeMainRoute::select),
            routeKey("targetstoreid", &EmployeeMainRoute::targetStoreId)};
  }
};

struct EmployeeEditRoute {
  static constexpr const char* path = "/EmployeeEdit";
  using Page = EmployeeEditPage;
  PageMode action = PageMode::kAdd;
  EmployeeItemEntity employee{};
  static QList<RouteField<EmployeeEditRoute>> keys() {
    return {routeKey(requiredInt("action"), &EmployeeEditRoute::action)};
  }
  static RouteObject<EmployeeEditRoute> object() { return routeObject(&EmployeeEditRoute::employee); }
};

struct EmployeeSortRoute {
  static constexpr const char* path = "EmployeeSort";
  using Page = EmployeeSortPage;
};

// The services the employee may do.
struct EmployeeBindServiceRoute {
  static constexpr const char* path = "/EmployeeBindService";
  using Page = EmployeeBindServicePage;
  EmployeeItemEntity employee{};
  static RouteObject<EmployeeBindServiceRoute> object() { return routeObject(&EmployeeBindServiceRoute::employee); }
};

struct EmployeeCrossAddRoute {
  static constexpr const char* path = "EmployeeCrossAdd";
  using Page = EmployeeCrossAddPage;
};

struct ApplicationMainRoute {
  static constexpr const char* path = "ApplicationMain";
  using Page = EmployeeApplicationMainPage;
};

struct TurnQueueMainRoute {
  static constexpr const char* path = "TurnQueueMain";
  using Page = TurnQueueEditPage;
};

struct TurnRefEmployeeMainRoute {
  static constexpr const char* path = "TurnRefEmployeeMain";
  using Page = TurnRefEmployeeSortPage;
};

// The picker of employees for the queue, without those `excluded` (their ids).
struct TurnRefEmployeeSelectRoute {
  static constexpr const char* path = "TurnRefEmployeeSelect";
  using Page = TurnRefEmployeeAddMainPage;
  QList<qint64> excluded{};
  static RouteObject<TurnRefEmployeeSelectRoute> object() {
    return routeObject(&TurnRefEmployeeSelectRoute::excluded, listArgs<qint64>());
  }
};

struct PositionSettingRoute {
  static constexpr const char* path = "/PositionSetting";
  using Page = EmployeeTitleMainPage;
};

struct AddPositionRoute {
  static constexpr const char* path = "/AddPosition";
  using Page = AddPositionEditPage;
  PageMode action = PageMode::kAdd;
  TitleEntity title{};
  static QList<RouteField<AddPositionRoute>> keys() { return {routeKey("action", &AddPositionRoute::action)}; }
  static RouteObject<AddPositionRoute> object() { return routeObject(&AddPositionRoute::title); }
};

// One step of a ladder: added (action 2, the steps map) or changed or deleted (action 1,
// {"key", "value"}); `per` and `isPointsLadder` as the ladder's page has them.
struct AddPerladderRoute {
  static constexpr const char* path = "/AddPerladder";
  using Page = AddLadderPage;
  int action = 0;
  QString per{};
  bool isPointsLadder = false;
  QVariantMap step{};
  static QList<RouteField<AddPerladderRoute>> keys() {
    return {routeKey("action", &AddPerladderRoute::action), routeKey(requiredText("per"), &AddPerladderRoute::per),
            routeKey("isPointsLadder", &AddPerladderRoute::isPointsLadder)};
  }
  static RouteObject<AddPerladderRoute> object() { return routeObject(&AddPerladderRoute::step, mapArgs()); }
};

// The appointment-clock ladder over all services.
struct AllServiceLadderDeductEditRoute {
  static constexpr const char* path = "/AllServiceLadderDeductEditPage";
  using Page = AllServiceLadderDeductEditPage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<AllServiceLadderDeductEditRoute>> keys() {
    return {routeKey("action", &AllServiceLadderDeductEditRoute::action)};
  }
  static RouteObject<AllServiceLadderDeductEditRoute> object() {
    return routeObject(&AllServiceLadderDeductEditRoute::rules, workingRulesArgs());
  }
};

// One service's fixed amount or percentage, by the price paid.
struct RatioPairDectForPriceRoute {
  static constexpr const char* path = "/RatioPairDectForPrice";
  using Page = RatioPairDeductEditPage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<RatioPairDectForPriceRoute>> keys() {
    return {routeKey("action", &RatioPairDectForPriceRoute::action)};
  }
  static RouteObject<RatioPairDectForPriceRoute> object() {
    return routeObject(&RatioPairDectForPriceRoute::rules, workingRulesArgs());
  }
};

// One service's fixed amounts.
struct FixedDeDuctPerServiceRoute {
  static constexpr const char* path = "/FixedDeDuctPerService";
  using Page = FixedDeductPerServicePage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<FixedDeDuctPerServiceRoute>> keys() {
    return {routeKey("action", &FixedDeDuctPerServiceRoute::action)};
  }
  static RouteObject<FixedDeDuctPerServiceRoute> object() {
    return routeObject(&FixedDeDuctPerServiceRoute::rules, workingRulesArgs());
  }
};

// One service's percentages.
struct RatioDeductPerServiceRoute {
  static constexpr const char* path = "/RatioDeductPerService";
  using Page = RatioDeductPerServicePage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<RatioDeductPerServiceRoute>> keys() {
    return {routeKey("action", &RatioDeductPerServiceRoute::action)};
  }
  static RouteObject<RatioDeductPerServiceRoute> object() {
    return routeObject(&RatioDeductPerServiceRoute::rules, workingRulesArgs());
  }
};

// A ladder: `per` "1" one service's of the ladder-per-service scheme, "0" the single ladder of
// the all-clocks scheme.
struct LadderDeductPerserviceRoute {
  static constexpr const char* path = "/LadderDeductPerservice";
  using Page = LadderDeductPerServiceEditPage;
  QString per{};
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<LadderDeductPerserviceRoute>> keys() {
    return {routeKey(requiredText("per"), &LadderDeductPerserviceRoute::per),
            routeKey("action", &LadderDeductPerserviceRoute::action)};
  }
  static RouteObject<LadderDeductPerserviceRoute> object() {
    return routeObject(&LadderDeductPerserviceRoute::rules, workingRulesArgs());
  }
};

// The whole store's fixed amount per clock.
struct AddDeductPerHourRoute {
  static constexpr const char* path = "/AddDeductPerHour";
  using Page = FixPerHourDeductEditPage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<AddDeductPerHourRoute>> keys() {
    return {routeKey("action", &AddDeductPerHourRoute::action)};
  }
  static RouteObject<AddDeductPerHourRoute> object() {
    return routeObject(&AddDeductPerHourRoute::rules, workingRulesArgs());
  }
};

// The whole store's percentage of every service's price.
struct AddRatioDeductPriceRoute {
  static constexpr const char* path = "/AddRatioDeductPrice";
  using Page = RatioDeductServiceEditPage;
  PageMode action = PageMode::kAdd;
  DeductRules rules{};
  static QList<RouteField<AddRatioDeductPriceRoute>> keys() {
    return {routeKey("action", &AddRatioDeductPriceRoute::action)};
  }
  static RouteObject<AddRatioDeductPriceRoute> object() {
    return routeObject(&AddRatioDeductPriceRoute::rules, workingRulesArgs());
  }
};

// The services of a per-service scheme, `type` its index (0 fixed amounts, 2 ladders,
// 4 percentages, 6 amounts or percentages); the rules must be passed.
struct ServiceDetailRoute {
  static constexpr const char* path = "/serviceDetail";
  using Page = ServicePage;
  PageMode action = PageMode::kAdd;
  int type = 0;
  DeductRules rules{};
  static QList<RouteField<ServiceDetailRoute>> keys() {
    return {routeKey("action", &ServiceDetailRoute::action), routeKey("type", &ServiceDetailRoute::type)};
  }
  static RouteObject<ServiceDetailRoute> object() {
    return routeObject(&ServiceDetailRoute::rules, requiredObject<DeductRules>());
  }
};

struct AccountantManageRoute {
  static constexpr const char* path = "/accountantManage";
  using Page = AccountantManage;
};

struct ShopLeaderManageRoute {
  static constexpr const char* path = "/shopLeaderManage";
  using Page = ShopleaderManage;
};

struct AccountantManageEditRoute {
  static constexpr const char* path = "/accountantManageEdit";
  using Page = AccountantManageEditPage;
  PageMode action = PageMode::kAdd;
  EmployeeItemEntity accountant{};
  static QList<RouteField<AccountantManageEditRoute>> keys() {
    return {routeKey("action", &AccountantManageEditRoute::action)};
  }
  static RouteObject<AccountantManageEditRoute> object() {
    return routeObject(&AccountantManageEditRoute::accountant);
  }
};

struct ShopLeaderManageEditRoute {
  static constexpr const char* path = "/shopLeaderManageEdit";
  using Page = ShopLeaderEditPage;
  PageMode action = PageMode::kAdd;
  EmployeeItemEntity leader{};
  static QList<RouteField<ShopLeaderManageEditRoute>> keys() {
    return {routeKey("action", &ShopLeaderManageEditRoute::action)};
  }
  static RouteObject<ShopLeaderManageEditRoute> object() { return routeObject(&ShopLeaderManageEditRoute::leader); }
};

// The rights of the store's roles; the row passes the view mode.
struct AuthManageRoute {
  static constexpr const char* path = "/authManage";
  using Page = AuthManageMainPage;
  static QList<RouteField<AuthManageRoute>> keys() { return {routeFixed<AuthManageRoute>("action", 2)}; }
};

}  // namespace tallora
