#pragma once

// Reservations ("api/reservation/*").

namespace tallora::standin {

class StoreRoutes;
void registerReservationApi(StoreRoutes& routes);

}  // namespace tallora::standin
