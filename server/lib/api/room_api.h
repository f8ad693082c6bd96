#pragma once

// Rooms with their beds, and hand tokens ("api/room/*", "api/token/*").

namespace tallora::standin {

class StoreRoutes;
void registerRoomApi(StoreRoutes& routes);

}  // namespace tallora::standin
