#pragma once

// The business areas of both servers, each adding its endpoints and record modules to the
// server's table. The lists are in areas.cpp.

namespace tallora::standin {

class AccountRoutes;
class StoreRoutes;

void registerStoreAreas(StoreRoutes& routes);
void registerAccountAreas(AccountRoutes& routes);

}  // namespace tallora::standin
