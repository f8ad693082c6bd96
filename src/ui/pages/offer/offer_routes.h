#pragma once

// The routes of the time-slot offers, the points management and the deduction mode
// (typed_route.h).

#include <QString>

#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/offer/offer_activity_data.h"

namespace tallora {

class DeductModeSettingPage;
class OfferActivityEditPage;
class OfferActivityEnableMainPage;
class OfferActivityMainPage;
class OfferActivityRulesMultipleEditPage;
class PointsManagePage;

struct OfferActivityMainRoute {
  static constexpr const char* path = "/OfferActivityMain";
  using Page = OfferActivityMainPage;
};

struct OfferActivityRulesMultipleEditRoute {
  static constexpr const char* path = "/OfferActivityRulesMultipleEdit";
  using Page = OfferActivityRulesMultipleEditPage;
};

struct OfferActivityEnableMainRoute {
  static constexpr const char* path = "/OfferActivityEnableMain";
  using Page = OfferActivityEnableMainPage;
};

// The two settings open in view mode: the row passes "action" 2 whatever the query says.
struct PointsManageRoute {
  static constexpr const char* path = "/pointsManage";
  using Page = PointsManagePage;
  static QList<RouteField<PointsManageRoute>> keys() { return {routeFixed<PointsManageRoute>("action", 2)}; }
};

struct DeductModeRoute {
  static constexpr const char* path = "/deductMode";
  using Page = DeductModeSettingPage;
  static QList<RouteField<DeductModeRoute>> keys() { return {routeFixed<DeductModeRoute>("action", 2)}; }
};


// The editor's route: its mode, the ids of the enabled offers ("12,18") and the offer.
struct OfferActivityEditRoute {
  static constexpr const char* path = "/OfferActivityEdit";
  using Page = OfferActivityEditPage;
  PageMode action = PageMode::kAdd;
  QString ids{};
  StoreOfferActivityEntity offer{};
  static QList<RouteField<OfferActivityEditRoute>> keys() {
    return {routeKey("action", &OfferActivityEditRoute::action), routeKey("ids", &OfferActivityEditRoute::ids)};
  }
  static RouteObject<OfferActivityEditRoute> object() { return routeObject(&OfferActivityEditRoute::offer); }
};

class OfferActivityRulesMainPage;

// The rules list's route: its mode and the offer's rules with the editor's callback.
struct OfferActivityRulesMainRoute {
  static constexpr const char* path = "/OfferActivityRulesMain";
  using Page = OfferActivityRulesMainPage;
  PageMode action = PageMode::kAdd;
  OfferActivityRulesArguments args{};
  static QList<RouteField<OfferActivityRulesMainRoute>> keys() {
    return {routeKey("action", &OfferActivityRulesMainRoute::action)};
  }
  static RouteObject<OfferActivityRulesMainRoute> object() { return routeObject(&OfferActivityRulesMainRoute::args); }
};

class OfferActivityRulesEditPage;

// The rule editor's route: the rule (a new one when none is passed).
struct OfferActivityRulesEditRoute {
  static constexpr const char* path = "/OfferActivityRulesEdit";
  using Page = OfferActivityRulesEditPage;
  StoreOfferRuleItemEntity rule{};
  static RouteObject<OfferActivityRulesEditRoute> object() { return routeObject(&OfferActivityRulesEditRoute::rule); }
};

}  // namespace tallora
