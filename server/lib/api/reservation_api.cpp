#include "lib/api/reservation_api.h"

#include "core/enums/zelto.h"
#include "lib/api/call.h"

namespace tallora::standin {

void registerReservationApi(StoreRoutes& routes) {
  static const EnumFields reservationEnums{{QStringLiteral("state"), enumNames<ReservState>()}};
  routes.describe(QStringLiteral("reservation"), {.changeBits = change::kReservations, .enums = &reservationEnums});
}

}  // namespace tallora::standin
