// Reservations: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/reservation_entity.h"
#include "core/eventbus/events.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerReservationRoutes(RouteTable& t) {
  t.add("/ReservationMain", "ReservationMainPage", {}, objectArgs<ReservationEvent>());
  t.add("/ReservationRecord", "ReservationRecordMainPage", {intKey("rid")});
  t.add("/ReservationRefuseMain", "ReservationRefuseMainPage", {intKey("action")});
  t.add("/ReservationAddService", "ReservationAddServicePage", {intKey("action"), intKey("count", 1)},
        objectArgs<ReservationDataEntity>());
  t.add("/ReservationDealState", "ReservationDealStatePage", {}, objectArgs<ReservationEntity>());
  t.add("/ReservationEdit", "ReservationEditPage", {intKey("action")}, objectArgs<ReservationEntity>());
  t.add("/ReservationPayInfo", "ReservationPayInfoPage", {}, objectArgs<ReservationEntity>());
}

}  // namespace tallora
