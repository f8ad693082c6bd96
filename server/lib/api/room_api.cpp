#include "lib/api/room_api.h"

#include "lib/api/call.h"

namespace tallora::standin {

void registerRoomApi(StoreRoutes& routes) {
  // Beds travel inside their room's "bedList"; tokens set no change bit.
  routes.describe(QStringLiteral("room"), {.changeBits = change::kRooms});
}

}  // namespace tallora::standin
