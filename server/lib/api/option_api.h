#pragma once

// Store options ("api/store/…options") and operator options of the chain ("api/op/…").

namespace tallora::standin {

class StoreRoutes;
void registerOptionApi(StoreRoutes& routes);

}  // namespace tallora::standin
