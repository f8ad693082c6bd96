#pragma once

// The routes of the recharge pages (typed_route.h).

#include <QList>
#include <QMetaType>

#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class CardDeductEditPage;
class CustomerChargeAddPage;
class CustomerCreateAndChargePage;
class RechargeActivityCopyPage;
class RechargeActivityEditPage;
class RechargeActivityMainPage;
class RechargeActivityServiceEditPage;
class RechargeActivityServiceMainPage;

// The argument of the service lines' list and their editor.
struct ChargeActivityServiceArguments {
  QList<OnceCardInfoEntity> infos;
  // A once-card package priced per line; else the gift services of a stored-value activity.
  bool onceCard = false;
  // The line the editor opens on.
  OnceCardInfoEntity item;
};

struct CustomerCreateAndChargeRoute {
  static constexpr const char* path = "/CustomerCreateAndCharge";
  using Page = CustomerCreateAndChargePage;
};

// A recharge of the member `customerId` (none: the page asks for one); `tag` 1 renews an
// expired card.
struct ChargeActivityAddRoute {
  static constexpr const char* path = "/ChargeActivityAdd";
  using Page = CustomerChargeAddPage;
  qint64 customerId = 0;
  qint64 tag = 0;
  static QList<RouteField<ChargeActivityAddRoute>> keys() {
    return {routeKey("customerId", &ChargeActivityAddRoute::customerId), routeKey("tag", &ChargeActivityAddRoute::tag)};
  }
};

// The activities; `sort` orders them.
struct RechargeActivityMainRoute {
  static constexpr const char* path = "/RechargeActivityMain";
  using Page = RechargeActivityMainPage;
  bool sort = false;
  bool select = false;
  static QList<RouteField<RechargeActivityMainRoute>> keys() {
    return {routeKey("sort", &RechargeActivityMainRoute::sort), routeKey("select", &RechargeActivityMainRoute::select)};
  }
};

struct RechargeActivityEditRoute {
  static constexpr const char* path = "/RechargeActivityEdit";
  using Page = RechargeActivityEditPage;
  PageMode action = PageMode::kAdd;
  ChargeActivityEntity activity{};
  static QList<RouteField<RechargeActivityEditRoute>> keys() {
    return {routeKey("action", &RechargeActivityEditRoute::action)};
  }
  static RouteObject<RechargeActivityEditRoute> object() { return routeObject(&RechargeActivityEditRoute::activity); }
};

// The service lines; `action` 2 read-only.
struct RechargeActivityServiceListRoute {
  static constexpr const char* path = "/RechargeActivityServiceList";
  using Page = RechargeActivityServiceMainPage;
  PageMode action = PageMode::kAdd;
  ChargeActivityServiceArguments args{};
  static QList<RouteField<RechargeActivityServiceListRoute>> keys() {
    return {routeKey("action", &RechargeActivityServiceListRoute::action)};
  }
  static RouteObject<RechargeActivityServiceListRoute> object() {
    return routeObject(&RechargeActivityServiceListRoute::args, namedObject("ChargeActivityServiceArguments"));
  }
};

struct RechargeActivityServiceEditRoute {
  static constexpr const char* path = "/RechargeActivityServiceEdit";
  using Page = RechargeActivityServiceEditPage;
  ChargeActivityServiceArguments args{};
  static RouteObject<RechargeActivityServiceEditRoute> object() {
    return routeObject(&RechargeActivityServiceEditRoute::args, namedObject("ChargeActivityServiceArguments"));
  }
};

struct RechargeActivityCopyRoute {
  static constexpr const char* path = "/RechargeActivityCopy";
  using Page = RechargeActivityCopyPage;
};

struct CardDeductEditRoute {
  static constexpr const char* path = "/CardDeductEdit";
  using Page = CardDeductEditPage;
};

}  // namespace tallora

Q_DECLARE_METATYPE(tallora::ChargeActivityServiceArguments)
