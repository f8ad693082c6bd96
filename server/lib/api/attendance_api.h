#pragma once

// The store's attendance: its rules and switch ("api/attendance/*"), the employees' leave
// ("api/leave/*") and overtime ("api/addWork/*"), and the log of attendance changes.

namespace tallora::standin {

class StoreRoutes;
void registerAttendanceApi(StoreRoutes& routes);

}  // namespace tallora::standin
