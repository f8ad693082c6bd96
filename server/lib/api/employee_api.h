#pragma once

// Employees, their job titles and their rights ("api/employee/*", "api/title/*").

namespace tallora::standin {

class StoreRoutes;
void registerEmployeeApi(StoreRoutes& routes);

}  // namespace tallora::standin
