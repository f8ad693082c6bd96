#pragma once

// The routes of the reservation pages (typed_route.h).

#include <QList>
#include <optional>

#include "core/entity/zelto/reservation_entity.h"
#include "core/eventbus/events.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class ReservationAddServicePage;
class ReservationDealStatePage;
class ReservationEditPage;
class ReservationMainPage;
class ReservationPayInfoPage;
class ReservationRecordMainPage;
class ReservationRefuseMainPage;

// The reservations; a reminder's event opens them on its reservation.
struct ReservationMainRoute {
  static constexpr const char* path = "/ReservationMain";
  using Page = ReservationMainPage;
  ReservationEvent event{};
  static RouteObject<ReservationMainRoute> object() { return routeObject(&ReservationMainRoute::event); }
};

// The change record of the reservation `rid`.
struct ReservationRecordRoute {
  static constexpr const char* path = "/ReservationRecord";
  using Page = ReservationRecordMainPage;
  qint64 rid = 0;
  static QList<RouteField<ReservationRecordRoute>> keys() { return {routeKey("rid", &ReservationRecordRoute::rid)}; }
};

// The refusal reasons; `action` 1 picks one.
struct ReservationRefuseMainRoute {
  static constexpr const char* path = "/ReservationRefuseMain";
  using Page = ReservationRefuseMainPage;
  int action = 0;
  static QList<RouteField<ReservationRefuseMainRoute>> keys() {
    return {routeKey("action", &ReservationRefuseMainRoute::action)};
  }
};

// A service of a reservation for `count` people.
struct ReservationAddServiceRoute {
  static constexpr const char* path = "/ReservationAddService";
  using Page = ReservationAddServicePage;
  PageMode action = PageMode::kAdd;
  qint64 count = 1;
  ReservationDataEntity entry{};
  static QList<RouteField<ReservationAddServiceRoute>> keys() {
    return {routeKey("action", &ReservationAddServiceRoute::action), routeKey("count", &ReservationAddServiceRoute::count)};
  }
  static RouteObject<ReservationAddServiceRoute> object() { return routeObject(&ReservationAddServiceRoute::entry); }
};

struct ReservationDealStateRoute {
  static constexpr const char* path = "/ReservationDealState";
  using Page = ReservationDealStatePage;
  std::optional<ReservationEntity> reservation{};  // a new one when none is passed
  static RouteObject<ReservationDealStateRoute> object() {
    return routeObject(&ReservationDealStateRoute::reservation, objectArgs<ReservationEntity>());
  }
};

struct ReservationEditRoute {
  static constexpr const char* path = "/ReservationEdit";
  using Page = ReservationEditPage;
  PageMode action = PageMode::kAdd;
  std::optional<ReservationEntity> reservation{};  // a new one when none is passed
  static QList<RouteField<ReservationEditRoute>> keys() { return {routeKey("action", &ReservationEditRoute::action)}; }
  static RouteObject<ReservationEditRoute> object() {
    return routeObject(&ReservationEditRoute::reservation, objectArgs<ReservationEntity>());
  }
};

struct ReservationPayInfoRoute {
  static constexpr const char* path = "/ReservationPayInfo";
  using Page = ReservationPayInfoPage;
  ReservationEntity reservation{};
  static RouteObject<ReservationPayInfoRoute> object() { return routeObject(&ReservationPayInfoRoute::reservation); }
};

}  // namespace tallora
