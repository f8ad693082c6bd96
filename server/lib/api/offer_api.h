#pragma once

// Time-slot offers ("api/offer/*").

namespace tallora::standin {

class StoreRoutes;
void registerOfferApi(StoreRoutes& routes);

}  // namespace tallora::standin
