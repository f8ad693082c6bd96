// The factories of the reservation pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/reservation/reservation_add_service_page.h"
#include "ui/pages/reservation/reservation_deal_state_page.h"
#include "ui/pages/reservation/reservation_edit_page.h"
#include "ui/pages/reservation/reservation_main_page.h"
#include "ui/pages/reservation/reservation_record_pages.h"
#include "ui/pages/reservation/reservation_refuse_main_page.h"

namespace tallora {

void registerReservationPages(PageFactories& f) {
  f.add(QStringLiteral("ReservationAddServicePage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationAddServicePage(v.integer(QStringLiteral("action")), v.integer(QStringLiteral("count")),
                                         v.args<ReservationDataEntity>());
  });
  f.add(QStringLiteral("ReservationDealStatePage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationDealStatePage(v.argsIfAny<ReservationEntity>());
  });
  f.add(QStringLiteral("ReservationEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationEditPage(int(v.integer(QStringLiteral("action"))), v.argsIfAny<ReservationEntity>());
  });
  f.add(QStringLiteral("ReservationMainPage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationMainPage(v.args<ReservationEvent>());
  });
  f.add(QStringLiteral("ReservationPayInfoPage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationPayInfoPage(v.args<ReservationEntity>());
  });
  f.add(QStringLiteral("ReservationRecordMainPage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationRecordMainPage(v.integer(QStringLiteral("rid")));
  });
  f.add(QStringLiteral("ReservationRefuseMainPage"), [](const RouteValues& v) -> QWidget* {
    return new ReservationRefuseMainPage(v.integer(QStringLiteral("action")));
  });
}

}  // namespace tallora
