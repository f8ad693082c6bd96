// Reservations: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/reservation/reservation_add_service_page.h"
#include "ui/pages/reservation/reservation_deal_state_page.h"
#include "ui/pages/reservation/reservation_edit_page.h"
#include "ui/pages/reservation/reservation_main_page.h"
#include "ui/pages/reservation/reservation_record_pages.h"
#include "ui/pages/reservation/reservation_refuse_main_page.h"
#include "ui/pages/reservation/reservation_routes.h"

namespace tallora {

void registerReservationRoutes(RouteTable& t) {
  addRoute<ReservationMainRoute>(t);
  addRoute<ReservationRecordRoute>(t);
  addRoute<ReservationRefuseMainRoute>(t);
  addRoute<ReservationAddServiceRoute>(t);
  addRoute<ReservationDealStateRoute>(t);
  addRoute<ReservationEditRoute>(t);
  addRoute<ReservationPayInfoRoute>(t);
}

}  // namespace tallora
