#pragma once

// The store login and the heartbeat that hands each session the changes others made.

namespace tallora::standin {

class StoreRoutes;
void registerSessionApi(StoreRoutes& routes);

}  // namespace tallora::standin
