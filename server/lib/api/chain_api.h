#pragma once

// The stores of the chain, partner stores and their settle prices ("api/store/*", "api/settleprice/*").

namespace tallora::standin {

class StoreRoutes;
void registerChainApi(StoreRoutes& routes);

}  // namespace tallora::standin
