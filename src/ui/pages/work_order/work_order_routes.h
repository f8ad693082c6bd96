#pragma once

// The routes of the work-order pages (typed_route.h).

#include <QList>

#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AppointTokenPage;
class BvTokenChangeServicePage;
class BvWorkOrderEditPage;
class ReserveAddServicePage1;
class WorkOrderAddGoodsPage;
class WorkOrderAddServicePage;
class WorkOrderBvAddServicePage;
class WorkOrderBvMutiAddServicePage;
class WorkOrderEditPage;
class WorkOrderMainPage;

// The pre-assigned tokens.
struct AppointTokenRoute {
  static constexpr const char* path = "/yuYueShouPai";
  using Page = AppointTokenPage;
};

// One booked service of a pre-assignment to change.
struct BvUpdateServiceRoute {
  static constexpr const char* path = "/BvUpdateService";
  using Page = BvTokenChangeServicePage;
  AppointProEntity row{};
  static RouteObject<BvUpdateServiceRoute> object() { return routeObject(&BvUpdateServiceRoute::row); }
};

// One work order: new (action 0), edited (1) or its rows' console (2). `roomId` names the room
// a new order opens in; `tokenId` sets the order's hand token from the cached tokens.
struct WorkOrderEditRoute {
  static constexpr const char* path = "/WorkWorkEdit";
  using Page = WorkOrderEditPage;
  PageMode action = PageMode::kAdd;
  qint64 customerId = 0;
  bool isBvBatch = false;
  bool fromReserve = false;
  qint64 roomId = 0;
  qint64 tokenId = 0;
  WorkOrderEntity order{};
  static QList<RouteField<WorkOrderEditRoute>> keys() {
    using R = WorkOrderEditRoute;
    return {routeKey("customerId", &R::customerId),         routeKey("action", &R::action),
            routeKey("isBvBatch", &R::isBvBatch),           routeKey("fromReserve", &R::fromReserve),
            routeStepKey(intKey("roomId"), &R::roomId),     routeStepKey(intKey("tokenId"), &R::tokenId)};
  }
  static RouteObject<WorkOrderEditRoute> object() { return routeObject(&WorkOrderEditRoute::order); }
};

// The chain edition's pre-assignment of one hand token: add (0), change (1) or show (2).
struct BvWorkOrderEditRoute {
  static constexpr const char* path = "/BvWorkWorkEdit";
  using Page = BvWorkOrderEditPage;
  PageMode action = PageMode::kAdd;
  WorkTokenEntity token{};
  static QList<RouteField<BvWorkOrderEditRoute>> keys() { return {routeKey("action", &BvWorkOrderEditRoute::action)}; }
  static RouteObject<BvWorkOrderEditRoute> object() { return routeObject(&BvWorkOrderEditRoute::token); }
};

// A work order row's assign type, hand token, room and bed.
struct ReserveAddServiceRoute {
  static constexpr const char* path = "/ReserveAddService";
  using Page = ReserveAddServicePage1;
  PageMode action = PageMode::kAdd;
  WorkOrderDetailEntity row{};
  static QList<RouteField<ReserveAddServiceRoute>> keys() { return {routeKey("action", &ReserveAddServiceRoute::action)}; }
  static RouteObject<ReserveAddServiceRoute> object() { return routeObject(&ReserveAddServiceRoute::row); }
};

// The service row of a work order: added (action 0) or edited (1). A caller passes the row, or
// a list of rows (a multiple pick), which the page gets as `list` with a new row.
struct WorkOrderAddServiceRoute {
  static constexpr const char* path = "/WorkOrderAddService";
  using Page = WorkOrderAddServicePage;
  PageMode action = PageMode::kAdd;
  qint64 roomId = 0;
  qint64 employeeId = 0;
  bool fromReserve = false;
  bool isAdd = false;
  bool changeAdd = false;
  bool addService = false;
  bool create = false;
  bool multiChoose = false;
  bool onceCardReservation = false;
  bool roomAdd = false;
  WorkOrderDetailEntity row{};
  QList<WorkOrderDetailEntity> list{};
  static QList<RouteField<WorkOrderAddServiceRoute>> keys() {
    using R = WorkOrderAddServiceRoute;
    return {routeKey("action", &R::action),
            routeKey("roomId", &R::roomId),
            routeKey("employeeId", &R::employeeId),
            routeKey("fromReserve", &R::fromReserve),
            routeKey(jsonBool("isAdd"), &R::isAdd),
            routeKey(jsonBool("changeAdd"), &R::changeAdd),
            routeKey(jsonBool("addService"), &R::addService),
            routeKey(jsonBool("create"), &R::create),
            routeKey(jsonBool("mutiChoose"), &R::multiChoose),
            routeKey(strictJsonBool("onceCardReservation"), &R::onceCardReservation),
            routeKey(jsonBool("roomAdd"), &R::roomAdd),
            routeStepValue("list", &R::list)};
  }
  // A list passed goes as the list (the row is then a new one), else the row.
  static RouteObject<WorkOrderAddServiceRoute> object() {
    RouteObject<WorkOrderAddServiceRoute> o;
    o.rule = orAny(objectArgs<WorkOrderDetailEntity>(), {routeTypeName<QList<WorkOrderDetailEntity>>()});
    o.read = [](WorkOrderAddServiceRoute& r, const RouteValues& v) { r.row = v.args<WorkOrderDetailEntity>(); };
    o.write = [](const WorkOrderAddServiceRoute& r) {
      return r.list.isEmpty() ? QVariant::fromValue(r.row) : QVariant::fromValue(r.list);
    };
    return o;
  }
};

// "批量开单": service rows for a group of guests.
struct WorkOrderAddBvServiceRoute {
  static constexpr const char* path = "/WorkOrderAddBvService";
  using Page = WorkOrderBvAddServicePage;
};

// The chain edition's service rows of a pre-assignment; they come back as the page's result,
// and a list passed along is not needed (none when none is passed).
struct WorkOrderAddBvMultiServiceRoute {
  static constexpr const char* path = "/WorkOrderAddBvMutiService";
  using Page = WorkOrderBvMutiAddServicePage;
  PageMode action = PageMode::kAdd;
  std::optional<QList<AppointProEntity>> rows{};
  static QList<RouteField<WorkOrderAddBvMultiServiceRoute>> keys() {
    return {routeKey("action", &WorkOrderAddBvMultiServiceRoute::action)};
  }
  static RouteObject<WorkOrderAddBvMultiServiceRoute> object() {
    return routeObject(&WorkOrderAddBvMultiServiceRoute::rows, listOrNone<AppointProEntity>());
  }
};

// The goods row of a work order: added (action 0) or edited (1), in the member's grade `gradeId`.
struct WorkOrderAddGoodsRoute {
  static constexpr const char* path = "/WorkOrderAddGoods";
  using Page = WorkOrderAddGoodsPage;
  PageMode action = PageMode::kAdd;
  qint64 gradeId = 0;
  WorkOrderDetailEntity row{};
  static QList<RouteField<WorkOrderAddGoodsRoute>> keys() {
    return {routeKey("action", &WorkOrderAddGoodsRoute::action), routeKey("gradeId", &WorkOrderAddGoodsRoute::gradeId)};
  }
  static RouteObject<WorkOrderAddGoodsRoute> object() { return routeObject(&WorkOrderAddGoodsRoute::row); }
};

// The store's open work orders; a new one opens for the member `customerId`.
struct WorkOrderMainRoute {
  static constexpr const char* path = "/WorkOrderMain";
  using Page = WorkOrderMainPage;
  qint64 customerId = 0;
  static QList<RouteField<WorkOrderMainRoute>> keys() { return {routeKey("customerId", &WorkOrderMainRoute::customerId)}; }
};

}  // namespace tallora
