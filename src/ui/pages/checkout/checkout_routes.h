#pragma once

// The routes of the checkout pages (typed_route.h). The modes (`action`): 0 new, 1 edit,
// 2 view; a stored bill opened from a record list has `model` 1.

#include <QList>
#include <QString>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/checkout/data/add_service_bind_data.h"

namespace tallora {

class ConsumeAddGoodsPage;
class ConsumeAddServicePage;
class ConsumeEditPage;
class ConsumeOnceCardEditPage;
class TempConsumeAddPage;
class TempConsumeEditPage;

// A quick-checkout record.
struct TempConsumeEditRoute {
  static constexpr const char* path = "/TempConsumeEdit";
  using Page = TempConsumeEditPage;
  PageMode action = PageMode::kAdd;
  ConsumeEntity record{};
  static QList<RouteField<TempConsumeEditRoute>> keys() { return {routeKey("action", &TempConsumeEditRoute::action)}; }
  static RouteObject<TempConsumeEditRoute> object() { return routeObject(&TempConsumeEditRoute::record); }
};

struct TempConsumeAddRoute {
  static constexpr const char* path = "/TempConsumeAdd";
  using Page = TempConsumeAddPage;
};

// The bill: `type` 1 a member's (a bill with a member is always one), `boss` the boss's own
// checkout (the signed-in boss's only).
struct ConsumeEditRoute {
  static constexpr const char* path = "/ConsumeEdit";
  using Page = ConsumeEditPage;
  PageMode action = PageMode::kAdd;
  int model = 0;
  qint64 orderId = 0;
  qint64 orderItemId = 0;
  qint64 orderTime = 0;
  qint64 reservationId = 0;
  bool boss = false;
  bool fromCustomerManager = false;
  bool hideDelete = false;
  bool noPassword = false;
  int type = 0;
  ConsumeEntity bill{};
  static QList<RouteField<ConsumeEditRoute>> keys() {
    using R = ConsumeEditRoute;
    return {routeKey("action", &R::action),
            routeKey("model", &R::model),
            routeKey("orderId", &R::orderId),
            routeKey("orderItemId", &R::orderItemId),
            routeKey("orderTime", &R::orderTime),
            routeKey("reservationId", &R::reservationId),
            routeKey("boss", &R::boss),
            routeKey("fromCustomerManager", &R::fromCustomerManager),
            routeKey("hideDelete", &R::hideDelete),
            routeKey("noPassword", &R::noPassword),
            routeKey("type", &R::type)};
  }
  static RouteObject<ConsumeEditRoute> object() { return routeObject(&ConsumeEditRoute::bill); }
};

// A service line of a bill; without data a new line and no chosen employees.
struct ConsumeAddServiceRoute {
  static constexpr const char* path = "/ConsumeAddService";
  using Page = ConsumeAddServicePage;
  int action = 0;  // 0 add, 1 change, 2 change only the real pay of a stored line
  bool deletable = true;
  int editType = 0;
  bool onceCard = false;
  AddServiceBindData data{};
  static QList<RouteField<ConsumeAddServiceRoute>> keys() {
    using R = ConsumeAddServiceRoute;
    return {routeKey("action", &R::action), routeKey("deletable", &R::deletable), routeKey("editType", &R::editType),
            routeKey("onceCard", &R::onceCard)};
  }
  static RouteObject<ConsumeAddServiceRoute> object() {
    return routeObject(&ConsumeAddServiceRoute::data, namedObject("AddServiceBindData"));
  }
};

// A goods line of a bill.
struct ConsumeAddGoodsRoute {
  static constexpr const char* path = "/ConsumeAddGoods";
  using Page = ConsumeAddGoodsPage;
  PageMode action = PageMode::kAdd;
  SupplyDetailEntity line{};
  static QList<RouteField<ConsumeAddGoodsRoute>> keys() { return {routeKey("action", &ConsumeAddGoodsRoute::action)}; }
  static RouteObject<ConsumeAddGoodsRoute> object() { return routeObject(&ConsumeAddGoodsRoute::line); }
};

// The once-card bill; `pay`: the reservation's counts were written off when it was booked.
struct ConsumeOnceCardEditRoute {
  static constexpr const char* path = "/ConsumeOnceCardEdit";
  using Page = ConsumeOnceCardEditPage;
  PageMode action = PageMode::kAdd;
  qint64 orderId = 0;
  qint64 reservationId = 0;
  int model = 0;
  qint64 orderItemId = 0;
  bool boss = false;
  bool fromCustomerManager = false;
  bool pay = false;
  ConsumeEntity bill{};
  static QList<RouteField<ConsumeOnceCardEditRoute>> keys() {
    using R = ConsumeOnceCardEditRoute;
    return {routeKey("action", &R::action),     routeKey("orderId", &R::orderId),
            routeKey("reservationId", &R::reservationId), routeKey("model", &R::model),
            routeKey("orderItemId", &R::orderItemId), routeKey("boss", &R::boss),
            routeKey("fromCustomerManager", &R::fromCustomerManager), routeKey("pay", &R::pay)};
  }
  static RouteObject<ConsumeOnceCardEditRoute> object() { return routeObject(&ConsumeOnceCardEditRoute::bill); }
};

}  // namespace tallora
