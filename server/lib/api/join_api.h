#pragma once

// Joining a store from the login page: a boss's stores to choose from
// ("api/store/querylist"), binding the caller to an employee with the caller's phone
// ("api/employee/bind") and the join application ("api/applicant/create"). The caller has
// a session but belongs to no store yet.

namespace tallora::standin {

class StoreRoutes;
void registerJoinApi(StoreRoutes& routes);

}  // namespace tallora::standin
