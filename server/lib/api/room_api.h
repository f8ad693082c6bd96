#pragma once

// Rooms with their beds, and hand tokens ("api/room/*", "api/token/*").

#include <string>

namespace tallora::standin {

// What the store shows a room and a bed by, made from their names: room "101" is "101房",
// bed "1号床" is "床位：1号床".
std::string roomShownAs(const std::string& name);
std::string bedShownAs(const std::string& name);

class StoreRoutes;
void registerRoomApi(StoreRoutes& routes);

}  // namespace tallora::standin
