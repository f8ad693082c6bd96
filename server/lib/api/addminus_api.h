#pragma once

// The pay add and minus items of the store's employees ("api/addminus/*").

namespace tallora::standin {

class StoreRoutes;
void registerAddminusApi(StoreRoutes& routes);

}  // namespace tallora::standin
