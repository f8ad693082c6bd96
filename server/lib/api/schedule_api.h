#pragma once

// Shift scheduling: time segments ("api/shift/*"), rotations and their assignment
// ("api/circle/*"), and the employees' days ("api/schedule/*").

namespace tallora::standin {

class StoreRoutes;
void registerScheduleApi(StoreRoutes& routes);

}  // namespace tallora::standin
