#pragma once

// Services, goods and the goods stock ("api/service/*", "api/good/*", "api/expense/*").

namespace tallora::standin {

class StoreRoutes;
void registerCatalogueApi(StoreRoutes& routes);

}  // namespace tallora::standin
